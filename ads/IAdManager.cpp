// The facade's chains read the providers' flags and the video network at the moment of the
// call; a provider missing from the scene set-up is logged when the facade starts and counts as
// not loaded.
#include "ads/IAdManager.h"

#include "ads/AdsIDS.h"
#include "ads/BigBanner.h"
#include "ads/CenterTopBannerScript.h"
#include "ads/IVideoAds.h"
#include "ads/LeftTopBannerScript.h"
#include "ads/PrimaryInterstitial.h"
#include "ads/PrimaryRewardedAd.h"
#include "ads/RightTopBannerScript.h"
#include "ads/SecondaryInterstitial.h"
#include "ads/SecondaryRewardedAd.h"
#include "platform/ads/PrimaryNetwork.h"
#include "platform/ads/SecondaryNetwork.h"
#include "platform/ads/SecondaryRewardedVideo.h"
#include "platform/ads/VideoNetwork.h"
#include "platform/engine/Engine.h"

namespace {
constexpr double kSecondaryInterLoadDelaySeconds = 5;
}

// Decides which facade serves the run. The early return keeps a later facade from overwriting the
// instance and from being kept across loads; destroying its whole object takes the providers on it
// along.
void IAdManager::OnCreated() {
    engine::Engine& running = Host();
    if (IAdManager* first = Instance(); first && first != this) {
        engine::LogWarning("a second advertising facade on '" + Object().Name() +
                           "' was removed: the facade of '" + first->Object().Name() +
                           "' serves the whole run");
        running.Destroy(Object());
        return;
    }
    // From here Instance() finds this facade, before OnStarted has run: a caller in between gets a
    // facade whose networks may not have been initialised by it yet.
    instance = *this;
    running.KeepAcrossLoads(Object());
}

void IAdManager::OnStarted() {
    // Pairs each reference with its field name so that one start logs all the gaps, not just the
    // first. Nothing stops here on a missing provider, so every use of these references must go on
    // testing for null.
    const std::pair<bool, const char*> providers[] = {
        {leftTopBannerScript.Get() != nullptr, "leftTopBannerScript"},
        {rightTopBannerScript.Get() != nullptr, "rightTopBannerScript"},
        {centerTopBannerScript.Get() != nullptr, "centerTopBannerScript"},
        {bigBannerScript.Get() != nullptr, "bigBannerScript"},
        {primaryInterstitial.Get() != nullptr, "primaryInterstitial"},
        {primaryRewardedScript.Get() != nullptr, "primaryRewardedScript"},
        {secondaryInterstitial.Get() != nullptr, "secondaryInterstitial"},
        {secondaryRewardedAd.Get() != nullptr, "secondaryRewardedAd"},
        {videoAds.Get() != nullptr, "videoAds"},
    };
    for (const auto& [present, field] : providers)
        if (!present)
            engine::LogError(std::string("advertising facade: provider '") + field +
                             "' is not set; its steps are skipped");

    // The start status is ignored: no step here waits for it, and the provider flags tell later
    // what can be shown.
    adnet::PrimaryNetwork::Current().Initialise([](const adnet::PrimaryNetwork::StartStatus&) {});
    // Game number and test flag are read from the configuration once, here; changing them later
    // does not reach the network through this facade.
    adnet::VideoNetwork::Current().Initialise(AdsIDS::videoNetworkGameID(), AdsIDS::isTesting());
    // Three sources feed the one handler, RewardedAdDone, so listeners of the facade's event need
    // not know which network paid. Each subscription needs its counterpart in OnDestroyed, since
    // the events are static and outlive this object.
    PrimaryRewardedAd::rewardedVideoCompleted.Subscribe<&IAdManager::RewardedAdDone>(*this);
    IVideoAds::OnRewardedAdCompleteEvent.Subscribe<&IAdManager::RewardedAdDone>(*this);
    adnet::SecondaryNetwork::Current().Initialise();
    SecondaryRewardedAd::OnRewardedAdCompletedEvent.Subscribe<&IAdManager::RewardedAdDone>(*this);
}

void IAdManager::OnDestroyed() {
    // A duplicate facade is removed in OnCreated before it starts and has subscribed to nothing,
    // so there is nothing to undo.
    if (!IsStarted()) return;
    PrimaryRewardedAd::rewardedVideoCompleted.Unsubscribe<&IAdManager::RewardedAdDone>(*this);
    IVideoAds::OnRewardedAdCompleteEvent.Unsubscribe<&IAdManager::RewardedAdDone>(*this);
    SecondaryRewardedAd::OnRewardedAdCompletedEvent.Unsubscribe<&IAdManager::RewardedAdDone>(*this);
}

// The names are used as text elsewhere: ScheduleSecondaryInterLoad asks for "LoadSecondaryInter"
// by this spelling, so a rename here must be made there as well. ShowBigBanner is the one
// operation with an argument, hence its own error message.
const engine::OperationTable IAdManager::kOperations{{
    engine::Operation<&IAdManager::ShowBigBanner>(
        "ShowBigBanner", {engine::LogLevel::Error, "ShowBigBanner needs a corner setting 0 to 3"}),
    engine::Operation<&IAdManager::ShowLeftTopBanner>("ShowLeftTopBanner"),
    engine::Operation<&IAdManager::ShowRightTopBanner>("ShowRightTopBanner"),
    engine::Operation<&IAdManager::ShowCenterTopBanner>("ShowCenterTopBanner"),
    engine::Operation<&IAdManager::ShowLeftAndRightBanners>("ShowLeftAndRightBanners"),
    engine::Operation<&IAdManager::DestoryLeftAndRightBanners>("DestoryLeftAndRightBanners"),
    engine::Operation<&IAdManager::DestoryAllBanners>("DestoryAllBanners"),
    engine::Operation<&IAdManager::DestroyLeftBannerOnly>("DestroyLeftBannerOnly"),
    engine::Operation<&IAdManager::DestroyRightBannerOnly>("DestroyRightBannerOnly"),
    engine::Operation<&IAdManager::DestroyCenterBannerOnly>("DestroyCenterBannerOnly"),
    engine::Operation<&IAdManager::HideBigBanner>("HideBigBanner"),
    engine::Operation<&IAdManager::DestroyBigBanner>("DestroyBigBanner"),
    engine::Operation<&IAdManager::ShowPrimaryInterstitial>("ShowPrimaryInterstitial"),
    engine::Operation<&IAdManager::ShowSecondaryInterstitial>("ShowSecondaryInterstitial"),
    engine::Operation<&IAdManager::ShowVideoNetworkInterstitial>("ShowVideoNetworkInterstitial"),
    engine::Operation<&IAdManager::LoadPrimaryInter>("LoadPrimaryInter"),
    engine::Operation<&IAdManager::LoadSecondaryInter>("LoadSecondaryInter"),
    engine::Operation<&IAdManager::ShowPrimaryRewardedAd>("ShowPrimaryRewardedAd"),
    engine::Operation<&IAdManager::ShowSecondaryRewardedAd>("ShowSecondaryRewardedAd"),
    engine::Operation<&IAdManager::ShowVideoNetworkRewarded>("ShowVideoNetworkRewarded"),
    engine::Operation<&IAdManager::RewardedAdDone>("RewardedAdDone"),
    engine::Operation<&IAdManager::DestroyPrimaryNativeAd>("DestroyPrimaryNativeAd"),
}};

// ---- banners

void IAdManager::ShowLeftUnlessLoaded() {
    // A loaded banner is left untouched, so repeated shows do not request it again; otherwise the
    // provider decides whether a request is needed.
    if (auto* left = leftTopBannerScript.Get(); left && !left->isLeftBannerLoaded())
        left->ShowLeftTopBanner();
}

void IAdManager::ShowRightUnlessLoaded() {
    if (auto* right = rightTopBannerScript.Get(); right && !right->isRightBannerLoaded())
        right->ShowRightopBanner();
}

void IAdManager::ShowCenterUnlessLoaded() {
    if (auto* centre = centerTopBannerScript.Get(); centre && !centre->isCenterBannerLoaded())
        centre->ShowCenteropBanner();
}

// The neighbours are removed in the same call, without waiting for the left banner to load, so the
// top of the screen can be empty for a while. The same holds for the right and centre shows.
void IAdManager::ShowLeftTopBanner() {
    ShowLeftUnlessLoaded();
    DestroyRightBannerOnly();
    DestroyCenterBannerOnly();
}

void IAdManager::ShowRightTopBanner() {
    ShowRightUnlessLoaded();
    DestroyLeftBannerOnly();
    DestroyCenterBannerOnly();
}

void IAdManager::ShowCenterTopBanner() {
    ShowCenterUnlessLoaded();
    DestoryLeftAndRightBanners();
}

// The one show that lets two top banners stand together: left and right share the top edge and
// only the centre has to go.
void IAdManager::ShowLeftAndRightBanners() {
    ShowRightUnlessLoaded();
    ShowLeftUnlessLoaded();
    DestroyCenterBannerOnly();
}

void IAdManager::DestoryLeftAndRightBanners() {
    DestroyLeftBannerOnly();
    DestroyRightBannerOnly();
}

// Covers the three top banners only; the big banner is removed by DestroyBigBanner.
void IAdManager::DestoryAllBanners() {
    DestroyLeftBannerOnly();
    DestroyRightBannerOnly();
    DestroyCenterBannerOnly();
}

void IAdManager::DestroyLeftBannerOnly() {
    if (auto* left = leftTopBannerScript.Get()) left->DestroyBanner();
}

void IAdManager::DestroyRightBannerOnly() {
    if (auto* right = rightTopBannerScript.Get()) right->DestroyBanner();
}

void IAdManager::DestroyCenterBannerOnly() {
    if (auto* centre = centerTopBannerScript.Get()) centre->DestroyBanner();
}

void IAdManager::ShowBigBanner(BigBannerEnum settings) {
    if (auto* big = bigBannerScript.Get()) big->ShowBigBanner(settings);
}

void IAdManager::HideBigBanner() {
    if (auto* big = bigBannerScript.Get()) big->HideBanner();
}

void IAdManager::DestroyBigBanner() {
    if (auto* big = bigBannerScript.Get()) big->DestroyBanner();
}

// ---- interstitials

bool IAdManager::PrimaryInterLoaded() const {
    const auto* primary = primaryInterstitial.Get();
    return primary && primary->IsLoaded();
}

bool IAdManager::SecondaryInterLoaded() const {
    const auto* secondary = secondaryInterstitial.Get();
    return secondary && secondary->isLoaded;
}

// Asks the network itself and not the provider, so a true result does not imply that videoAds is
// set; ShowVideoNetworkInterstitial tests both.
bool IAdManager::VideoInterReady() const {
    return adnet::VideoNetwork::Current().IsReady();
}

// LoadSecondaryInter checks isLoaded again when it runs, so if an ad has loaded during the five
// seconds, the delayed call requests nothing.
void IAdManager::ScheduleSecondaryInterLoad() {
    CallLater("LoadSecondaryInter", kSecondaryInterLoadDelaySeconds);
}

// Order: primary, secondary, video network. A secondary load is scheduled only when both of the
// first two are empty. The video step is not tested for readiness here; the provider does that and
// merely logs when it has no ad.
void IAdManager::ShowPrimaryInterstitial() {
    if (PrimaryInterLoaded()) {
        primaryInterstitial->ShowPrimaryInterstitial();
    } else if (SecondaryInterLoaded()) {
        secondaryInterstitial->ShowInterstitial();
    } else {
        ScheduleSecondaryInterLoad();
        if (auto* video = videoAds.Get()) video->ShowInterstitialAd();
    }
}

void IAdManager::ShowSecondaryInterstitial() {
    if (SecondaryInterLoaded()) {
        secondaryInterstitial->ShowInterstitial();
        return;
    }
    // Scheduled before the fallbacks, so the secondary network gets another load even when the
    // primary or the video network fills in now.
    ScheduleSecondaryInterLoad();
    if (PrimaryInterLoaded()) {
        primaryInterstitial->ShowPrimaryInterstitial();
    } else if (auto* video = videoAds.Get()) {
        video->ShowInterstitialAd();
    }
}

void IAdManager::ShowVideoNetworkInterstitial() {
    // The provider is tested as well because it does the showing; with it missing, the chain moves
    // on to the primary network.
    if (VideoInterReady() && videoAds.Get()) {
        videoAds->ShowInterstitialAd();
    } else if (PrimaryInterLoaded()) {
        primaryInterstitial->ShowPrimaryInterstitial();
    } else if (SecondaryInterLoaded()) {
        secondaryInterstitial->ShowInterstitial();
    } else {
        // Nothing is shown on this path; the call only prepares a secondary ad for a later one.
        ScheduleSecondaryInterLoad();
    }
}

void IAdManager::LoadSecondaryInter() {
    if (auto* secondary = secondaryInterstitial.Get(); secondary && !secondary->isLoaded)
        secondary->LoadInterstitial();
}

// Unlike LoadSecondaryInter, this does not look at the loaded state first: every call is passed on
// to the provider.
void IAdManager::LoadPrimaryInter() {
    if (auto* primary = primaryInterstitial.Get()) primary->RequestInterstitial();
}

// ---- rewarded videos

bool IAdManager::PrimaryRewardedLoaded() const {
    const auto* primary = primaryRewardedScript.Get();
    return primary && primary->IsLoaded();
}

bool IAdManager::SecondaryRewardedLoaded() const {
    const auto* secondary = secondaryRewardedAd.Get();
    return secondary && secondary->isLoaded;
}

bool IAdManager::VideoRewardedReady() const {
    return adnet::VideoNetwork::Current().IsReady(IVideoAds::kRewardedPlacement);
}

// Calls the network directly, not through videoAds. The completion still comes back through that
// provider, which listens to the network and raises the event relayed by RewardedAdDone.
void IAdManager::ShowVideoRewarded() {
    adnet::VideoNetwork::Current().Show(IVideoAds::kRewardedPlacement);
}

// Uses Find throughout, so merely asking does not bring a network into being; one that is absent
// counts as showing nothing. The primary network is asked about its shared rewarded video, the
// secondary about each of its videos, the video network about any placement.
bool IAdManager::VideoOnScreen() const {
    if (adnet::PrimaryNetwork* primary = adnet::PrimaryNetwork::Find();
        primary && primary->SharedRewardedVideo().IsShowing())
        return true;
    if (const adnet::SecondaryNetwork* secondary = adnet::SecondaryNetwork::Find())
        for (const adnet::SecondaryRewardedVideo& video : secondary->RewardedVideos())
            if (video.IsShowing()) return true;
    const adnet::VideoNetwork* video = adnet::VideoNetwork::Find();
    return video && video->ShowingPlacement().has_value();
}

// Taps on Yes in one frame would each start the next network's video over the first, and
// each would pay.
bool IAdManager::RefuseSecondVideo() const {
    if (!VideoOnScreen()) return false;
    engine::LogInfo("a video is on screen already: no other one is shown over it");
    return true;
}

// Tries primary, secondary, then video, and starts a reload for each provider it finds empty on
// the way. With the primary empty and the secondary loaded, the primary is requested for next time
// and the secondary plays now.
void IAdManager::ShowPrimaryRewardedAd() {
    if (RefuseSecondVideo()) return;
    if (PrimaryRewardedLoaded()) {
        primaryRewardedScript->ShowRewardedAd();
        return;
    }
    // Has to precede the secondary test, whose early return would otherwise leave the primary
    // empty for the next call.
    if (auto* primary = primaryRewardedScript.Get()) primary->RequestRewardBasedVideo();
    if (SecondaryRewardedLoaded()) {
        secondaryRewardedAd->ShowRewardedVideo();
        return;
    }
    if (auto* secondary = secondaryRewardedAd.Get()) {
        secondary->isLoaded = false;
        secondary->LoadRewardedVideo();
    }
    // Last resort: if the video network is not ready either, the player sees nothing, and only the
    // two loads started above remain.
    if (VideoRewardedReady()) ShowVideoRewarded();
}

// The same chain with the secondary network first. The primary is requested only if it is empty
// too; when the secondary plays at once, neither is reloaded here.
void IAdManager::ShowSecondaryRewardedAd() {
    if (RefuseSecondVideo()) return;
    if (SecondaryRewardedLoaded()) {
        secondaryRewardedAd->ShowRewardedVideo();
        return;
    }
    if (auto* secondary = secondaryRewardedAd.Get()) {
        secondary->isLoaded = false;
        secondary->LoadRewardedVideo();
    }
    if (PrimaryRewardedLoaded()) {
        primaryRewardedScript->ShowRewardedAd();
        return;
    }
    if (auto* primary = primaryRewardedScript.Get()) primary->RequestRewardBasedVideo();
    if (VideoRewardedReady()) ShowVideoRewarded();
}

// Video network first, then primary, then secondary. A ready video returns before any reload, and
// the secondary is reloaded only when all three had nothing to show.
void IAdManager::ShowVideoNetworkRewarded() {
    if (RefuseSecondVideo()) return;
    if (VideoRewardedReady()) {
        ShowVideoRewarded();
        return;
    }
    if (PrimaryRewardedLoaded()) {
        primaryRewardedScript->ShowRewardedAd();
        return;
    }
    if (auto* primary = primaryRewardedScript.Get()) primary->RequestRewardBasedVideo();
    if (SecondaryRewardedLoaded()) {
        secondaryRewardedAd->ShowRewardedVideo();
        return;
    }
    if (auto* secondary = secondaryRewardedAd.Get()) secondary->LoadRewardedVideo();
}

// ---- relay and native ad

void IAdManager::RewardedAdDone() {
    engine::LogInfo("Rewarded Ad Completed");
    OnRewardedAdCompleteEvent.Raise();
}

// With no current native ad, only the log line results.
void IAdManager::DestroyPrimaryNativeAd() {
    engine::LogInfo("Destroying Native Ad");
    if (engine::SceneObject* native = currentNativeAd.Get()) Host().Destroy(*native);
}

// Puts everything on one object and fills in all nine references. They must be set before
// OnStarted runs, since it logs an error for each one still empty; a new provider therefore needs
// a line here and one in that list.
IAdManager& IAdManager::AddWithProviders(engine::SceneObject& object) {
    auto& facade = object.Add<IAdManager>();
    facade.leftTopBannerScript = object.Add<LeftTopBannerScript>();
    facade.rightTopBannerScript = object.Add<RightTopBannerScript>();
    facade.centerTopBannerScript = object.Add<CenterTopBannerScript>();
    facade.bigBannerScript = object.Add<BigBanner>();
    facade.primaryInterstitial = object.Add<PrimaryInterstitial>();
    facade.primaryRewardedScript = object.Add<PrimaryRewardedAd>();
    facade.secondaryInterstitial = object.Add<SecondaryInterstitial>();
    facade.secondaryRewardedAd = object.Add<SecondaryRewardedAd>();
    facade.videoAds = object.Add<IVideoAds>();
    return facade;
}
