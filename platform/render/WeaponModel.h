// The first-person model of each weapon of the kit's standard arsenal, built from a few boxes
// and cylinders so each weapon reads at a glance: slot 0 the knife, slots 1 to 4 the shop's
// weapons 0 to 3. Pure data in the held weapon's own space; knows no GPU and no game.
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

#include <vector>

namespace render {

class WeaponModel {
public:
    enum class Kind { Box, Cylinder }; // a cylinder lies along z
    struct Part {
        Kind kind = Kind::Box;
        engine::Vector3 centre; // metres: x right, y up, z ahead
        engine::Vector3 size;   // a cylinder: its diameters along x and y, its length along z
        engine::Color color;
        bool glows = false; // drawn in its own colour, unlit (the muzzle flash)
    };

    // The parts of `slot`; a slot outside 0..4 gets the knife's.
    static std::vector<Part> Parts(int slot);
    // Where the shot leaves: the front of the barrel (the knife's tip).
    static engine::Vector3 Muzzle(int slot);
    // The flash at a muzzle: a bright star in front of it.
    static std::vector<Part> Flash(engine::Vector3 muzzle);
};

} // namespace render
