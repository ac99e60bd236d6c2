// An image of the menu scene that fades with the scene's screen changes: "fadeInAnim" on
// GameViewController's fadeIn, "fadeOutAnim" on its fadeOut, while shown.
// Knows only that controller's notifications and the animation player on its own object.
#pragma once

#include "screens/FadingWidget.h"
#include "screens/GameViewController.h"

#include <string_view>

class FadingImage : public FadingWidget<FadingImage, GameViewController> {
public:
    static constexpr std::string_view kName = "FadingImage";
    static constexpr std::string_view kFadeInClip = "fadeInAnim";
    static constexpr std::string_view kFadeOutClip = "fadeOutAnim";
};
