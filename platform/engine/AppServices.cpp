/*
 * Keeps a list of the addresses asked for, passing each to the installed opener or else the log,
 * and derives orientation from screen size.
 */
#include "platform/engine/AppServices.h"

#include "platform/engine/Log.h"

namespace engine {

void AppServices::OpenAddress(std::string_view address) {
    opened_.emplace_back(address);
    if (opener_) {
        opener_(address);
    } else {
        LogInfo("open address: " + std::string(address));
    }
}

bool AppServices::SetScreenSize(int width, int height) {
    // A repeated size returns before orientation is touched, so a value from SetOrientation
    // survives it.
    if (width == screenWidth_ && height == screenHeight_) return false;
    screenWidth_ = width;
    screenHeight_ = height;
    orientation_ = width >= height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
    return true;
}

} // namespace engine
