/*
 * Turns the component's shown and hidden callbacks into banner calls, looking the facade up afresh
 * each time.
 */
#include "ads/ShowBigBanner.h"

#include "ads/IAdManager.h"

void ShowBigBanner::OnEnabled() {
    if (IAdManager* facade = IAdManager::Instance())
        facade->ShowBigBanner(IAdManager::BigBannerEnum::LeftBottom);
}

void ShowBigBanner::OnDisabled() {
    if (IAdManager* facade = IAdManager::Instance()) facade->HideBigBanner();
}
