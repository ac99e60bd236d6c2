// Each effect lasts from its stamp up to, not including, its length: a flash of 0.06 s shows in
// the frames 0, 0.02 and 0.04 s after the shot.
#include "platform/render/FirstPersonView.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/kit/Player.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponInventory.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace render {

namespace {

// Seconds since a stamp, if it is set and not ahead of now.
std::optional<double> Since(const std::optional<std::int64_t>& stamp, std::int64_t now) {
    // A stamp ahead of now counts as unset; its negative age would otherwise pass every length
    // test in Within and start the effect early.
    if (!stamp || *stamp > now) return std::nullopt;
    return static_cast<double>(now - *stamp) * 1e-9;
}

// The margin of one nanosecond keeps the end exclusive: 60,000,000 ns times 1e-9 can round to just
// under 0.06, and such a frame must no longer show the flash.
bool Within(const std::optional<double>& since, double length) {
    return since && *since < length - 1e-9;
}

} // namespace

// Starts from a view showing nothing and fills in only what the world has, so a missing or hidden
// weapon leaves the slot at kNoWeapon and the flash, marker and reload flags false.
FirstPersonView FirstPersonView::Read(engine::Engine& world) {
    FirstPersonView view;
    const std::int64_t now = world.Time().GameNanos();
    if (const kit::WeaponInventory* inventory = world.FindFirst<kit::WeaponInventory>()) {
        const kit::Weapon* weapon = inventory->Current();
        if (weapon && weapon->IsActiveAndEnabled()) {
            view.slot_ = inventory->CurrentSlot();
            // One age serves both effects: 0.1 s after a shot that struck, the flash (0.06 s) is
            // over while the marker (0.2 s) still shows.
            const std::optional<double> shot = Since(weapon->LastShotNanos(), now);
            view.flash_ = Within(shot, kMuzzleFlashSeconds);
            view.marker_ = weapon->LastShotStruckEnemy() && Within(shot, kHitMarkerSeconds);
            view.reloading_ = weapon->IsReloading();
        }
    }
    if (const kit::Player* player = world.FindFirst<kit::Player>()) {
        const engine::Vector3 v = player->Velocity();
        // Only ground speed counts, so a straight fall or jump does not sway the weapon.
        if (std::hypot(v.x, v.z) > 0.5f && !player->paused) {
            // A figure of eight: aside once a step pair, down at each step.
            const double phase = world.Time().GameSeconds() * kStepsPerSecond * 2 * 3.14159265;
            // Sideways the offset runs 8 mm either way; downwards it runs from 0 to 4.8 mm and
            // never rises above the hold, because the cosine is taken without its sign.
            view.sway_ = {kSway * static_cast<float>(std::sin(phase)),
                          -kSway * 0.6f * static_cast<float>(std::abs(std::cos(phase))), 0};
        }
        const std::optional<double> hurt = Since(player->LastHurtNanos(), now);
        // Within also proves that the age is set before it is read. At 0.15 s the edge has 1 -
        // 0.15 / 0.6 = 0.75 of its strength.
        if (Within(hurt, kHurtEdgeSeconds))
            view.hurt_ = static_cast<float>(1.0 - *hurt / kHurtEdgeSeconds);
    }
    return view;
}

std::vector<WeaponModel::Part> FirstPersonView::Parts() const {
    // kNoWeapon is -1, not a slot, so it must not reach WeaponModel.
    if (slot_ == kNoWeapon) return {};
    std::vector<WeaponModel::Part> parts = WeaponModel::Parts(slot_);
    if (flash_) {
        const std::vector<WeaponModel::Part> flash = WeaponModel::Flash(WeaponModel::Muzzle(slot_));
        parts.insert(parts.end(), flash.begin(), flash.end());
    }
    return parts;
}

engine::Vector3 FirstPersonView::HoldPosition() const {
    engine::Vector3 hold = kHold;
    // z points ahead, so taking away brings the weapon nearer the eye: 0.5 becomes 0.465. Recoil
    // and reload drop are independent and can add up in one frame.
    if (flash_) hold.z -= kRecoil;
    if (reloading_) hold.y -= kReloadDrop;
    return hold + sway_;
}

engine::Quaternion FirstPersonView::HoldRotation() const {
    return engine::Quaternion::Euler(flash_ ? -kRecoilPitch : 0.0f, kHoldYaw, 0);
}

std::vector<OverlayLayer::Panel> FirstPersonView::Panels(engine::Vector2 size) const {
    using Rect = UiLayout::Rect;
    std::vector<OverlayLayer::Panel> panels;
    // The bands reach 24, 48 and 72 units in and all start at the edge, so the outer 24 units are
    // covered three times, the next 24 twice and the last 24 once.
    if (hurt_ > 0) {
        // Three bands over each other: deepest red at the very edge, fading inwards.
        for (int band = 1; band <= 3; ++band) {
            const float d = kEdgeDepth * static_cast<float>(band) / 3.0f;
            const engine::Color c = kEdge.WithAlpha(0.3f * hurt_);
            // The side strips stop d short of the top and bottom ones; overlapping them would
            // darken the corners within a band.
            for (const Rect& r :
                 {Rect{0, 0, size.x, d}, Rect{0, size.y - d, size.x, size.y},
                  Rect{0, d, d, size.y - d}, Rect{size.x - d, d, size.x, size.y - d}})
                panels.push_back({r, c, "", 0});
        }
    }
    if (marker_) {
        // Four ticks around the crosshair.
        const engine::Vector2 c{size.x / 2, size.y / 2};
        // On a 1280 x 720 canvas the centre is (640, 360), and the left tick spans x 616 to 630
        // and y 358 to 362; the 10 units next to the centre stay clear.
        constexpr float kGap = 10, kLength = 14, kThick = 4;
        panels.push_back({{c.x - kGap - kLength, c.y - kThick / 2, c.x - kGap, c.y + kThick / 2},
                          kMarker,
                          "",
                          0});
        panels.push_back({{c.x + kGap, c.y - kThick / 2, c.x + kGap + kLength, c.y + kThick / 2},
                          kMarker,
                          "",
                          0});
        panels.push_back({{c.x - kThick / 2, c.y - kGap - kLength, c.x + kThick / 2, c.y - kGap},
                          kMarker,
                          "",
                          0});
        panels.push_back({{c.x - kThick / 2, c.y + kGap, c.x + kThick / 2, c.y + kGap + kLength},
                          kMarker,
                          "",
                          0});
    }
    return panels;
}

} // namespace render
