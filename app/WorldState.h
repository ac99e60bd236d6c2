// The parts of the state tree a tester reads about the world beyond the screens: every ad of
// the simulated networks by kind (its unit, where its load stands, whether it is up) with the
// banners on screen and their place and size, the player (where it stands and looks), every
// spawned enemy, and the weapon in hand.
#pragma once

#include "platform/engine/Engine.h"

#include <nlohmann/json.hpp>

nlohmann::json AdsState();
// Null without a player.
nlohmann::json PlayerState(engine::Engine& world);
nlohmann::json EnemiesState(engine::Engine& world);
nlohmann::json WeaponState(engine::Engine& world);
