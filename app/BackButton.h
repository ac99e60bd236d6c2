// The back button: a phone's back key, Escape on the desktop. It pauses a running mission (and,
// paused, resumes it as the pause input does), closes the top dialog that has a close, Back or
// No (the review card by its "Not now"), opens the exit prompt on the main menu, and does
// nothing while an ad or the loading screen covers the screen. Buttons are pressed through the hit
// test, so only one a finger could reach at its centre: the window's, or the one a script taps.
// Knows the engine, the hit test and the kit's player input.
#pragma once

#include <array>
#include <string_view>

namespace engine {
class Engine;
}
namespace render {
class HitTest;
}

class BackButton {
public:
    // Handlers that close what they are on or step back from it, and the menu's way out.
    static constexpr std::array<std::string_view, 4> kCloseHandlers = {
        "ExitNo", "SettingBackButton", "BackBtn", "ReviveNo"};
    static constexpr std::string_view kExitHandler = "ExitButton";

    enum class Outcome { Nothing, PauseInput, Closed, ExitPrompt };

    // `screen` as laid out for the world as it stands.
    static Outcome Press(engine::Engine& world, render::HitTest& screen);
};
