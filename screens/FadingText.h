// A text label of the menu scene that fades with the scene's screen changes: "fadeInText" on
// GameViewController's fadeIn, "fadeOutText" on its fadeOut, while shown.
// Knows only that controller's notifications and the animation player on its own object.
#pragma once

#include "screens/FadingWidget.h"
#include "screens/GameViewController.h"

#include <string_view>

class FadingText : public FadingWidget<FadingText, GameViewController> {
public:
    static constexpr std::string_view kName = "FadingText";
    static constexpr std::string_view kFadeInClip = "fadeInText";
    static constexpr std::string_view kFadeOutClip = "fadeOutText";
};
