// The pictures the canvas draws for an image's sprite name, made of flat shapes inside the
// image's rectangle: "lock" a padlock, "marker" a bright bar, "frame" a border, "weapon0" to
// "weapon3" the shop's weapon turning slowly to and fro on its stand, and the touch pads' icons
// "stick" (a ring and knob), "look" (an eye), "fire" (a bullet), "jump" (an arrow up) and "pause".
// Unknown names give no shapes (a plain rectangle is drawn). No GPU: polygons in canvas units.
#pragma once

#include "platform/render/Polygon.h"
#include "platform/render/UiLayout.h"

#include <string_view>
#include <vector>

namespace render {

class SpriteArt {
public:
    // The shop's weapon turns on its stand this far either way of its side view, this often.
    static constexpr double kTurnDegrees = 40;
    static constexpr double kTurnsPerSecond = 0.15;
    // The share of the stand's radius the model's farthest corner reaches.
    static constexpr float kModelShare = 0.95f;

    static bool Knows(std::string_view sprite);
    // `tint`'s alpha fades the whole picture; `seconds` (real time) turns the weapon.
    static std::vector<Polygon> Paint(std::string_view sprite, const UiLayout::Rect& rect,
                                      engine::Color tint, double seconds);
    // A weapon model of the first-person view seen from the side, turned by `yawDegrees` about
    // its upright axis, on a round stand as wide as `rect` is short; faces lit from the upper
    // left, far ones first.
    static std::vector<Polygon> Weapon(int slot, const UiLayout::Rect& rect, float yawDegrees,
                                       float alpha);
};

} // namespace render
