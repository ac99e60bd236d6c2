/*
 * Builds a grid of buttons that drive the advertising facade by hand. One table of handler names
 * and captions lays out the grid, and each button is bound to the panel component by handler name;
 * the operation table ties those same names to the methods. A press looks up the facade anew and
 * forwards to it, or logs that none exists. Separately, the panel listens to the facade's
 * completion event while it is enabled and logs each one.
 */
#include "ads/AdsTesting.h"

#include "ads/IAdManager.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextLabel.h"

#include <string_view>
#include <utility>

namespace {

constexpr engine::Color kButtonColour{0.2f, 0.35f, 0.55f, 1.0f};

// The handler text does double duty: it names the button's child object and is the operation
// passed to Bind, so it has to be spelt as in kOperations.
struct Button {
    std::string_view handler;
    std::string_view label;
};

// The order here is the order on screen, filled row by row: twelve entries in three columns give
// four rows. A new button needs an entry here and one in kOperations; renaming a handler means
// changing both texts together.
constexpr Button kButtons[] = {
    {"ShowBannerLeft", "Banner left"},
    {"ShowBannerRight", "Banner right"},
    {"ShowBannerCenter", "Banner centre"},
    {"ShowLeftAndRightBanner", "Banners left and right"},
    {"DestroyAllBanners", "Remove banners"},
    {"ShowPrimaryInterstital", "Primary interstitial"},
    {"ShowSecondaryInterstitial", "Secondary interstitial"},
    {"ShowVideoInter", "Video interstitial"},
    {"ShowPrimaryRewardedAd", "Primary rewarded"},
    {"ShowSecondaryRewardedAd", "Secondary rewarded"},
    {"ShowVideoRewarded", "Video rewarded"},
    {"QuitGame", "Quit"},
};

// The facade, or null with a log line: the panel is a tool and says why a button did nothing.
IAdManager* Facade(std::string_view handler) {
    // Looked up at each press and not kept, so the panel may be placed before the facade exists
    // and holds no pointer to one that has gone.
    IAdManager* facade = IAdManager::Instance();
    if (!facade)
        engine::LogWarning("AdsTesting: no advertising facade; '" + std::string(handler) +
                           "' does nothing");
    return facade;
}

} // namespace

AdsTesting& AdsTesting::Place(engine::SceneObject& panel) {
    // The component comes first because every button below is bound to it.
    AdsTesting& testing = panel.Add<AdsTesting>();
    constexpr float kWidth = 300, kHeight = 60, kGap = 10;
    constexpr int kColumns = 3;
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        const Button& b = kButtons[i];
        // Index 4, for example, falls in column 1 (4 % 3) of row 1 (4 / 3), counting from zero.
        // The division has to stay in integers, or the rows would come out fractional.
        const float column = static_cast<float>(static_cast<int>(i) % kColumns);
        const float row = static_cast<float>(static_cast<int>(i) / kColumns);
        engine::SceneObject& child = panel.AddChild(std::string(b.handler));
        auto& button = child.Add<engine::ButtonWidget>();
        // Three widths and two gaps make 920, so the columns start at -460, -150 and 160 and the
        // last ends at 460, symmetric about zero.
        const float left = -1.5f * kWidth - kGap + column * (kWidth + kGap);
        // Vertical offsets grow upwards: row 0 has its top at 140, and each further row lies 70
        // lower, so row 3 spans -70 down to -130.
        const float top = 2 * (kHeight + kGap) - row * (kHeight + kGap);
        button.rect.offsetMin = {left, top - kHeight};
        button.rect.offsetMax = {left + kWidth, top};
        button.color = kButtonColour;
        button.drawOrder = 1;
        button.Bind(testing, std::string(b.handler));
        auto& label = child.AddChild("Label").Add<engine::TextLabel>();
        label.text = std::string(b.label);
        // The caption fills its button: a child's rectangle is its parent's.
        label.rect.anchorMin = {0, 0};
        label.rect.anchorMax = {1, 1};
        label.rect.offsetMin = {0, 0};
        label.rect.offsetMax = {0, 0};
        label.drawOrder = 1;
    }
    return testing;
}

// The event is a static member of the facade's class, so subscribing needs no facade instance.
// OnDisabled has to mirror this call exactly, otherwise a hidden panel would go on logging, or be
// subscribed twice when shown again.
void AdsTesting::OnEnabled() {
    IAdManager::OnRewardedAdCompleteEvent.Subscribe<&AdsTesting::OnRewardedAdDone>(*this);
}

void AdsTesting::OnDisabled() {
    IAdManager::OnRewardedAdCompleteEvent.Unsubscribe<&AdsTesting::OnRewardedAdDone>(*this);
}

// Maps the texts used by the buttons to methods. OnRewardedAdDone is listed too, although no
// button calls it: the event subscription reaches it directly.
const engine::OperationTable AdsTesting::kOperations{{
    engine::Operation<&AdsTesting::ShowBannerLeft>("ShowBannerLeft"),
    engine::Operation<&AdsTesting::ShowBannerRight>("ShowBannerRight"),
    engine::Operation<&AdsTesting::ShowBannerCenter>("ShowBannerCenter"),
    engine::Operation<&AdsTesting::ShowLeftAndRightBanner>("ShowLeftAndRightBanner"),
    engine::Operation<&AdsTesting::DestroyAllBanners>("DestroyAllBanners"),
    engine::Operation<&AdsTesting::ShowPrimaryInterstital>("ShowPrimaryInterstital"),
    engine::Operation<&AdsTesting::ShowSecondaryInterstitial>("ShowSecondaryInterstitial"),
    engine::Operation<&AdsTesting::ShowVideoInter>("ShowVideoInter"),
    engine::Operation<&AdsTesting::ShowPrimaryRewardedAd>("ShowPrimaryRewardedAd"),
    engine::Operation<&AdsTesting::ShowSecondaryRewardedAd>("ShowSecondaryRewardedAd"),
    engine::Operation<&AdsTesting::ShowVideoRewarded>("ShowVideoRewarded"),
    engine::Operation<&AdsTesting::QuitGame>("QuitGame"),
    engine::Operation<&AdsTesting::OnRewardedAdDone>("OnRewardedAdDone"),
}};

// This and the handlers below pass their own name to Facade, so the warning tells which button was
// pressed in vain.
void AdsTesting::ShowBannerLeft() {
    if (IAdManager* f = Facade("ShowBannerLeft")) f->ShowLeftTopBanner();
}
void AdsTesting::ShowBannerRight() {
    if (IAdManager* f = Facade("ShowBannerRight")) f->ShowRightTopBanner();
}
void AdsTesting::ShowBannerCenter() {
    if (IAdManager* f = Facade("ShowBannerCenter")) f->ShowCenterTopBanner();
}
void AdsTesting::ShowLeftAndRightBanner() {
    if (IAdManager* f = Facade("ShowLeftAndRightBanner")) f->ShowLeftAndRightBanners();
}
// Clears the left, right and centre top banners; the facade's operation leaves the big banner
// alone.
void AdsTesting::DestroyAllBanners() {
    if (IAdManager* f = Facade("DestroyAllBanners")) f->DestoryAllBanners();
}
// The button names the network tried first, not the one sure to appear: the facade falls back to
// another when the primary has nothing loaded. The same goes for the other interstitial and
// rewarded buttons.
void AdsTesting::ShowPrimaryInterstital() {
    if (IAdManager* f = Facade("ShowPrimaryInterstital")) f->ShowPrimaryInterstitial();
}
void AdsTesting::ShowSecondaryInterstitial() {
    if (IAdManager* f = Facade("ShowSecondaryInterstitial")) f->ShowSecondaryInterstitial();
}
void AdsTesting::ShowVideoInter() {
    if (IAdManager* f = Facade("ShowVideoInter")) f->ShowVideoNetworkInterstitial();
}
void AdsTesting::ShowPrimaryRewardedAd() {
    if (IAdManager* f = Facade("ShowPrimaryRewardedAd")) f->ShowPrimaryRewardedAd();
}
void AdsTesting::ShowSecondaryRewardedAd() {
    if (IAdManager* f = Facade("ShowSecondaryRewardedAd")) f->ShowSecondaryRewardedAd();
}
void AdsTesting::ShowVideoRewarded() {
    if (IAdManager* f = Facade("ShowVideoRewarded")) f->ShowVideoNetworkRewarded();
}
// Goes to the engine and not through the facade, so it works when there is none.
void AdsTesting::QuitGame() {
    Host().App().RequestQuit();
}

void AdsTesting::OnRewardedAdDone() {
    engine::LogInfo("Done Rewarded On in Testing");
}
