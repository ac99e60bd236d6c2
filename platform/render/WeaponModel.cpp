// Proportions picked by eye, each with the parts a person looks for: the submachine gun short
// with a straight magazine and a wire stock, the shotgun's two barrels over a wooden stock, the
// rifle with its curved magazine, carry handle and handguard, the sniper rifle longest with its
// scope, bolt and bipod. Parts a shade apart, so the outline reads under any light.
#include "platform/render/WeaponModel.h"

namespace render {

namespace {

using Part = WeaponModel::Part;
using Kind = WeaponModel::Kind;

const engine::Color kGunMetal{0.24f, 0.25f, 0.28f, 1};
const engine::Color kBlack{0.1f, 0.1f, 0.11f, 1};
const engine::Color kSteel{0.62f, 0.64f, 0.68f, 1};
const engine::Color kWood{0.5f, 0.3f, 0.14f, 1};
const engine::Color kDarkWood{0.34f, 0.19f, 0.08f, 1};
const engine::Color kOlive{0.34f, 0.37f, 0.22f, 1};
const engine::Color kSand{0.64f, 0.56f, 0.38f, 1};

Part Box(engine::Vector3 centre, engine::Vector3 size, engine::Color color) {
    return {Kind::Box, centre, size, color, false};
}
Part Tube(engine::Vector3 centre, float diameter, float length, engine::Color color) {
    return {Kind::Cylinder, centre, {diameter, diameter, length}, color, false};
}

} // namespace

std::vector<Part> WeaponModel::Parts(int slot) {
    switch (slot) {
    case 1:                                                                   // submachine gun
        return {Box({0, 0, 0}, {0.05f, 0.07f, 0.24f}, kGunMetal),             // receiver
                Tube({0, 0.01f, 0.16f}, 0.036f, 0.08f, kBlack),               // barrel shroud
                Tube({0, 0.01f, 0.22f}, 0.018f, 0.08f, kSteel),               // barrel
                Box({0, 0.045f, 0.1f}, {0.012f, 0.025f, 0.015f}, kBlack),     // front sight
                Box({0, 0.045f, -0.08f}, {0.022f, 0.02f, 0.03f}, kBlack),     // rear sight
                Box({0, -0.125f, 0.06f}, {0.03f, 0.18f, 0.045f}, kBlack),     // magazine
                Box({0, -0.085f, -0.07f}, {0.035f, 0.1f, 0.045f}, kBlack),    // grip
                Box({0, -0.05f, -0.02f}, {0.01f, 0.02f, 0.05f}, kBlack),      // trigger guard
                Box({0, 0.015f, -0.19f}, {0.012f, 0.012f, 0.14f}, kGunMetal), // wire stock
                Box({0, -0.035f, -0.19f}, {0.012f, 0.012f, 0.14f}, kGunMetal),
                Box({0, -0.01f, -0.265f}, {0.022f, 0.075f, 0.015f}, kBlack)}; // butt plate
    case 2: // shotgun: two barrels side by side over the forend and a dropped wooden stock
        return {Box({0, 0.02f, 0}, {0.055f, 0.07f, 0.12f}, kGunMetal), // receiver
                Tube({-0.016f, 0.045f, 0.3f}, 0.03f, 0.48f, kSteel),   // barrels
                Tube({0.016f, 0.045f, 0.3f}, 0.03f, 0.48f, kSteel),
                Box({0, 0.012f, 0.2f}, {0.06f, 0.045f, 0.16f}, kWood),         // forend
                Box({0, -0.03f, -0.03f}, {0.01f, 0.03f, 0.05f}, kBlack),       // trigger guard
                Box({0, -0.01f, -0.15f}, {0.05f, 0.065f, 0.18f}, kWood),       // stock
                Box({0, -0.045f, -0.27f}, {0.052f, 0.12f, 0.05f}, kDarkWood)}; // butt
    case 3:                                                                    // assault rifle
        return {Box({0, 0, 0}, {0.055f, 0.08f, 0.3f}, kOlive),                 // receiver
                Box({0, 0, 0.22f}, {0.062f, 0.066f, 0.16f}, kBlack),           // handguard
                Tube({0, 0.005f, 0.38f}, 0.022f, 0.16f, kGunMetal),            // barrel
                Box({0, 0.05f, 0.28f}, {0.01f, 0.05f, 0.015f}, kBlack),        // front sight
                Box({0, 0.065f, -0.02f}, {0.02f, 0.03f, 0.16f}, kBlack),       // carry handle
                Box({0, -0.1f, 0.08f}, {0.035f, 0.12f, 0.06f}, kBlack),        // curved magazine
                Box({0, -0.18f, 0.11f}, {0.035f, 0.07f, 0.06f}, kBlack),
                Box({0, -0.085f, -0.1f}, {0.035f, 0.1f, 0.045f}, kBlack), // grip
                Box({0, -0.01f, -0.25f}, {0.045f, 0.08f, 0.2f}, kOlive),  // stock
                Box({0, -0.02f, -0.36f}, {0.05f, 0.11f, 0.03f}, kBlack)}; // butt
    case 4: // sniper rifle: the longest, with its scope on top and a bipod folded down
        return {Box({0, 0, 0}, {0.05f, 0.07f, 0.44f}, kSand),              // body
                Box({0, -0.03f, -0.32f}, {0.045f, 0.11f, 0.2f}, kSand),    // stock
                Box({0, 0.04f, -0.3f}, {0.04f, 0.03f, 0.12f}, kSand),      // cheek rest
                Box({0, -0.035f, -0.43f}, {0.05f, 0.13f, 0.025f}, kBlack), // butt
                Tube({0, 0.08f, 0}, 0.045f, 0.26f, kBlack),                // scope
                Tube({0, 0.08f, 0.15f}, 0.06f, 0.05f, kBlack),             // its objective
                Box({0, 0.05f, -0.07f}, {0.02f, 0.03f, 0.02f}, kGunMetal), // rings
                Box({0, 0.05f, 0.07f}, {0.02f, 0.03f, 0.02f}, kGunMetal),
                Tube({0, 0.01f, 0.42f}, 0.022f, 0.42f, kGunMetal),            // barrel
                Box({0.04f, 0.02f, -0.06f}, {0.05f, 0.015f, 0.015f}, kSteel), // bolt handle
                Box({0, -0.075f, -0.12f}, {0.035f, 0.09f, 0.045f}, kBlack),   // grip
                Box({0, -0.06f, 0.02f}, {0.03f, 0.06f, 0.06f}, kBlack),       // magazine
                Box({-0.03f, -0.09f, 0.3f}, {0.012f, 0.14f, 0.012f}, kBlack), // bipod
                Box({0.03f, -0.09f, 0.3f}, {0.012f, 0.14f, 0.012f}, kBlack)};
    default: // knife: pommel, grip, guard and a bright blade narrowing to its point
        return {Box({0, 0, -0.08f}, {0.034f, 0.04f, 0.012f}, kSteel),
                Box({0, 0, -0.02f}, {0.03f, 0.035f, 0.11f}, kBlack),
                Box({0, 0, 0.04f}, {0.05f, 0.055f, 0.012f}, kSteel),
                Box({0, 0.005f, 0.14f}, {0.008f, 0.03f, 0.18f}, kSteel),
                Box({0, 0.012f, 0.245f}, {0.007f, 0.016f, 0.03f}, kSteel)};
    }
}

engine::Vector3 WeaponModel::Muzzle(int slot) {
    switch (slot) {
    case 1:
        return {0, 0.01f, 0.26f};
    case 2:
        return {0, 0.045f, 0.54f};
    case 3:
        return {0, 0.005f, 0.46f};
    case 4:
        return {0, 0.01f, 0.63f};
    default:
        return {0, 0.012f, 0.26f};
    }
}

std::vector<Part> WeaponModel::Flash(engine::Vector3 muzzle) {
    const engine::Vector3 ahead{muzzle.x, muzzle.y, muzzle.z + 0.04f};
    return {{Kind::Box, ahead, {0.12f, 0.12f, 0.06f}, {1.0f, 0.62f, 0.12f, 0.85f}, true},
            {Kind::Box, ahead, {0.06f, 0.06f, 0.08f}, {1.0f, 0.95f, 0.7f, 1.0f}, true}};
}

} // namespace render
