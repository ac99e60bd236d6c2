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

bool ShowBigBannerStartUp::CallOperation(std::string_view name, const engine::OperationArgument&) {
    if (name != "ShowBanner") return false;
    ShowBanner();
    return true;
}

void ShowBigBannerStartUp::ShowBanner() {
    if (IAdManager* facade = IAdManager::Instance())
        facade->ShowBigBanner(IAdManager::BigBannerEnum::LeftBottom);
}
