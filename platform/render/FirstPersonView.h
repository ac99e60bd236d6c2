// What the player's own eyes add to the world this frame, read from the kit: the held weapon's
// model (kicked back while its muzzle flashes, lowered while it reloads), the muzzle flash
// after a shot, the hit marker after a shot that struck an enemy and the red edge after the
// player was hurt. Times are the kit's game-time stamps, so a paused frame holds still.
// No GPU: parts in the camera's space and panels in canvas units.
#pragma once

#include "platform/engine/Quaternion.h"
#include "platform/engine/Widget.h"
#include "platform/render/OverlayLayer.h"
#include "platform/render/WeaponModel.h"

#include <vector>

namespace engine {
class Engine;
}

namespace render {

class FirstPersonView {
public:
    static constexpr int kNoWeapon = -1;
    static constexpr double kMuzzleFlashSeconds = 0.06;
    static constexpr double kHitMarkerSeconds = 0.2;
    static constexpr double kHurtEdgeSeconds = 0.6;
    // Where the weapon is held in the camera's space (metres, x right, y up, z ahead).
    static constexpr engine::Vector3 kHold{0.14f, -0.13f, 0.5f};
    static constexpr float kHoldYaw = -5.0f;    // degrees: the barrel turned in towards the aim
    static constexpr float kRecoil = 0.035f;    // back, while the muzzle flashes
    static constexpr float kReloadDrop = 0.12f; // down, while reloading
    static constexpr float kRecoilPitch = 6.0f; // degrees the barrel climbs while it flashes
    static constexpr float kSway = 0.008f;      // metres the weapon sways aside as he walks
    static constexpr float kStepsPerSecond = 1.8f;
    static constexpr float kEdgeDepth = 72.0f; // canvas units the red edge reaches in
    static inline const engine::Color kEdge{0.85f, 0.04f, 0.04f, 1.0f};
    static inline const engine::Color kMarker{1.0f, 1.0f, 1.0f, 0.95f};

    // The first shown weapon inventory's current weapon and the first shown player.
    static FirstPersonView Read(engine::Engine& world);

    // The slot of the weapon in hand, kNoWeapon when none is shown.
    int WeaponSlot() const { return slot_; }
    bool MuzzleFlash() const { return flash_; }
    bool HitMarker() const { return marker_; }
    bool Reloading() const { return reloading_; }
    // 1 at the hit, falling to 0 over kHurtEdgeSeconds.
    float HurtEdge() const { return hurt_; }

    // The weapon's parts, with the flash's while it shows, in the weapon's own space; none
    // without a weapon.
    std::vector<WeaponModel::Part> Parts() const;
    // Where the weapon's space sits in the camera's: kHold, kicked back while the muzzle
    // flashes, lowered while reloading and swaying with the steps of a walking player, turned
    // by kHoldYaw and, while it flashes, climbing by kRecoilPitch.
    engine::Vector3 HoldPosition() const;
    engine::Quaternion HoldRotation() const;
    // The red edge and the hit marker, drawn over the world and under the canvas.
    std::vector<OverlayLayer::Panel> Panels(engine::Vector2 canvasSize) const;

private:
    int slot_ = kNoWeapon;
    bool flash_ = false;
    bool marker_ = false;
    bool reloading_ = false;
    float hurt_ = 0;
    engine::Vector3 sway_;
};

} // namespace render
