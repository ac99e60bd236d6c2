// The numbers that make one weapon of the kit: damage per pellet, pellets and spread, time
// between shots, magazine and reload, reach, the push given to a body, and whether it strikes
// in melee. A plain value that scene content or StandardArsenal fills; depends on nothing.
#pragma once

#include <string>

namespace kit {

struct WeaponStats {
    std::string name;
    float damage = 10;         // per pellet that strikes
    int pellets = 1;           // rays per shot
    float spreadDegrees = 0;   // each ray leaves within this angle of the aim
    float fireInterval = 0.1f; // seconds of game time between shots
    int magazineSize = 30;     // shots before a reload; 0: never runs dry (melee)
    int spareRounds = 120;     // carried beyond the magazine; reloads draw on them
    float reloadSeconds = 2;   // game time
    float range = 100;         // metres
    float bodyForce = 100;     // push given to a body this weapon kills
    bool melee = false;        // a strike, not a shot: may be a sneak attack
};

} // namespace kit
