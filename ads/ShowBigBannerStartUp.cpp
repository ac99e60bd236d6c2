/*
 * Shows the banner through a delayed call made by name, and hides it directly.
 */
#include "ads/ShowBigBannerStartUp.h"

#include "ads/IAdManager.h"

namespace {
constexpr double kShowDelaySeconds = 5;
}

void ShowBigBannerStartUp::OnEnabled() {
    CallLater("ShowBanner", kShowDelaySeconds);
}

void ShowBigBannerStartUp::OnDisabled() {
    if (IAdManager* facade = IAdManager::Instance()) facade->HideBigBanner();
}

// The text here must equal the name OnEnabled gives CallLater, since the delayed call is made by
// that name.
const engine::OperationTable ShowBigBannerStartUp::kOperations{{
    engine::Operation<&ShowBigBannerStartUp::ShowBanner>("ShowBanner"),
}};

void ShowBigBannerStartUp::ShowBanner() {
    if (IAdManager* facade = IAdManager::Instance())
        facade->ShowBigBanner(IAdManager::BigBannerEnum::LeftBottom);
}
