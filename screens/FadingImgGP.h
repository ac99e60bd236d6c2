// An image of the gameplay scene that fades with the scene's screen changes: "fadeInAnim" on
// UIViewController's fadeIn, "fadeOutAnim" on its fadeOut, while shown.
// Knows only that controller's notifications and the animation player on its own object.
#pragma once

#include "screens/FadingWidget.h"
#include "screens/UIViewController.h"

#include <string_view>

class FadingImgGP : public FadingWidget<FadingImgGP, UIViewController> {
public:
    static constexpr std::string_view kName = "FadingImgGP";
    static constexpr std::string_view kFadeInClip = "fadeInAnim";
    static constexpr std::string_view kFadeOutClip = "fadeOutAnim";
};
