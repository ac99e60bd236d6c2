// Proportions picked by eye: the submachine gun short with a straight magazine, the shotgun's
// two barrels over a wooden stock, the rifle long with a sight, the sniper rifle longest with
// its scope; so a person sees which weapon the number key chose.
#include "platform/render/WeaponModel.h"

namespace render {

namespace {

using Part = WeaponModel::Part;
using Kind = WeaponModel::Kind;

const engine::Color kGunMetal{0.16f, 0.17f, 0.19f, 1};
const engine::Color kBlack{0.06f, 0.06f, 0.07f, 1};
const engine::Color kSteel{0.55f, 0.57f, 0.6f, 1};
const engine::Color kWood{0.45f, 0.26f, 0.12f, 1};
const engine::Color kOlive{0.3f, 0.33f, 0.2f, 1};
const engine::Color kSand{0.62f, 0.55f, 0.38f, 1};

Part Box(engine::Vector3 centre, engine::Vector3 size, engine::Color color) {
    return {Kind::Box, centre, size, color, false};
}
Part Tube(engine::Vector3 centre, float diameter, float length, engine::Color color) {
    return {Kind::Cylinder, centre, {diameter, diameter, length}, color, false};
}

} // namespace

std::vector<Part> WeaponModel::Parts(int slot) {
    switch (slot) {
    case 1: // submachine gun
        return {Box({0, 0, 0}, {0.06f, 0.08f, 0.26f}, kGunMetal),
                Box({0, -0.1f, 0.05f}, {0.035f, 0.14f, 0.045f}, kBlack),
                Box({0, -0.08f, -0.07f}, {0.04f, 0.09f, 0.05f}, kBlack),
                Tube({0, 0.015f, 0.19f}, 0.025f, 0.12f, kBlack)};
    case 2: // shotgun: two barrels side by side over the stock and pump
        return {Box({0, -0.01f, -0.06f}, {0.06f, 0.08f, 0.26f}, kWood),
                Tube({-0.017f, 0.04f, 0.2f}, 0.032f, 0.5f, kSteel),
                Tube({0.017f, 0.04f, 0.2f}, 0.032f, 0.5f, kSteel),
                Box({0, 0.0f, 0.2f}, {0.07f, 0.05f, 0.12f}, kWood)};
    case 3: // assault rifle
        return {Box({0, 0, 0.02f}, {0.06f, 0.09f, 0.36f}, kOlive),
                Box({0, -0.12f, 0.08f}, {0.04f, 0.16f, 0.06f}, kBlack),
                Box({0, 0.065f, 0.0f}, {0.025f, 0.04f, 0.12f}, kBlack),
                Tube({0, 0.01f, 0.3f}, 0.025f, 0.22f, kBlack)};
    case 4: // sniper rifle: the longest, with its scope on top
        return {Box({0, 0, 0.05f}, {0.055f, 0.075f, 0.5f}, kSand),
                Tube({0, 0.06f, 0.04f}, 0.05f, 0.24f, kBlack),
                Box({0, -0.08f, 0.0f}, {0.035f, 0.08f, 0.05f}, kBlack),
                Tube({0, 0.01f, 0.45f}, 0.022f, 0.34f, kGunMetal)};
    default: // knife: a grip and a bright blade
        return {Box({0, 0, 0}, {0.03f, 0.035f, 0.11f}, kBlack),
                Box({0, 0.005f, 0.14f}, {0.008f, 0.035f, 0.18f}, kSteel)};
    }
}

engine::Vector3 WeaponModel::Muzzle(int slot) {
    switch (slot) {
    case 1:
        return {0, 0.015f, 0.25f};
    case 2:
        return {0, 0.04f, 0.45f};
    case 3:
        return {0, 0.01f, 0.41f};
    case 4:
        return {0, 0.01f, 0.62f};
    default:
        return {0, 0.005f, 0.23f};
    }
}

std::vector<Part> WeaponModel::Flash(engine::Vector3 muzzle) {
    const engine::Vector3 ahead{muzzle.x, muzzle.y, muzzle.z + 0.04f};
    return {{Kind::Box, ahead, {0.12f, 0.12f, 0.06f}, {1.0f, 0.62f, 0.12f, 0.85f}, true},
            {Kind::Box, ahead, {0.06f, 0.06f, 0.08f}, {1.0f, 0.95f, 0.7f, 1.0f}, true}};
}

} // namespace render
