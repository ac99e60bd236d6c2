// Steps the menu screens share: the click, a screen change through the menu scene's view
// controller, opening a web address from the game's configuration, and the live game
// controller. A step whose long-lived object is missing logs why and is skipped.
// Knows the long-lived objects and the engine, never a screen.
#pragma once

#include "screens/Views.h"

#include <string_view>

class GameController;
namespace engine {
class Engine;
}

// The button click at full volume.
void PlayClickSound();
// Hides `closing` and shows `opening` one second later, through the scene's controller.
void SwitchView(Views closing, Views opening);
// Opens the address configured under `setting`, or `defaultAddress` when none is configured.
void OpenConfiguredAddress(engine::Engine& running, std::string_view setting,
                           std::string_view defaultAddress);
// The game controller, or null with an error naming `who` asked.
GameController* LiveGameController(std::string_view who);
