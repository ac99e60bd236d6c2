// The banner request is a delayed call on the Starter itself, so replacing its scene drops it.
#include "screens/Starter.h"

#include "ads/IAdManager.h"
#include "screens/SceneLoading.h"

namespace {
constexpr double kBannerDelaySeconds = 5.0;
} // namespace

void Starter::OnStarted() {
    LoadBehindLoadingScreen(Host(), sceneName);
    CallLater("ShowLeftAndRightBannerAds", kBannerDelaySeconds);
}

void Starter::ShowLeftAndRightBannerAds() {
    if (IAdManager* ads = IAdManager::Instance()) ads->ShowCenterTopBanner();
}

const engine::OperationTable Starter::kOperations{{
    engine::Operation<&Starter::ShowLeftAndRightBannerAds>("ShowLeftAndRightBannerAds"),
}};
