// A text label of the gameplay scene that fades with the scene's screen changes: "fadeInText" on
// UIViewController's fadeIn, "fadeOutText" on its fadeOut, while shown.
// Knows only that controller's notifications and the animation player on its own object.
#pragma once

#include "screens/FadingWidget.h"
#include "screens/UIViewController.h"

#include <string_view>

class FadingTxtGP : public FadingWidget<FadingTxtGP, UIViewController> {
public:
    static constexpr std::string_view kName = "FadingTxtGP";
    static constexpr std::string_view kFadeInClip = "fadeInText";
    static constexpr std::string_view kFadeOutClip = "fadeOutText";
};
