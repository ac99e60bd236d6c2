// The advertising facade, the one component through which the game asks for ads: it starts the
// networks, keeps the top banners exclusive, falls back between networks for interstitials and
// rewarded videos, and relays every rewarded completion as OnRewardedAdCompleteEvent. The
// providers load and show; depends on them, platform/ads and the engine only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Notification.h"
#include "platform/engine/Ref.h"

#include <cstdint>

class LeftTopBannerScript;
class RightTopBannerScript;
class CenterTopBannerScript;
class BigBanner;
class PrimaryInterstitial;
class PrimaryRewardedAd;
class SecondaryInterstitial;
class SecondaryRewardedAd;
class IVideoAds;

class IAdManager : public engine::ComponentOf<IAdManager> {
public:
    enum class BigBannerEnum : std::int32_t {
        LeftBottom = 0,
        RightBottom = 1,
        LeftTop = 2,
        RightTop = 3
    };

    // The facade of the run, or null when there is none (or no engine runs).
    static IAdManager* Instance() { return instance.Get(); }
    // The facade with its nine providers on `object`, wired as the scene set-up must: sharing the
    // facade's object, they live exactly as long as it does.
    static IAdManager& AddWithProviders(engine::SceneObject& object);

    // Set by the scene set-up, on the facade's own object so that they live as long as it does.
    engine::Ref<LeftTopBannerScript> leftTopBannerScript;
    engine::Ref<RightTopBannerScript> rightTopBannerScript;
    engine::Ref<CenterTopBannerScript> centerTopBannerScript;
    engine::Ref<BigBanner> bigBannerScript;
    engine::Ref<PrimaryInterstitial> primaryInterstitial;
    engine::Ref<PrimaryRewardedAd> primaryRewardedScript;
    engine::Ref<SecondaryInterstitial> secondaryInterstitial;
    engine::Ref<SecondaryRewardedAd> secondaryRewardedAd;
    engine::Ref<IVideoAds> videoAds;

    // Raised when a rewarded video counts as watched; carries nothing, is not de-duplicated.
    static inline engine::Notification OnRewardedAdCompleteEvent;

    engine::Ref<engine::SceneObject> currentNativeAd;

    // The first facade becomes Instance and stays across scene loads; a later one removes its
    // object (and the providers on it) before it starts, so completions are relayed once.
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;
    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;

    void ShowLeftTopBanner();
    void ShowRightTopBanner();
    void ShowCenterTopBanner();
    void ShowLeftAndRightBanners();
    void DestoryLeftAndRightBanners();
    void DestoryAllBanners();
    void DestroyLeftBannerOnly();
    void DestroyRightBannerOnly();
    void DestroyCenterBannerOnly();
    void ShowBigBanner(BigBannerEnum settings);
    void HideBigBanner();
    void DestroyBigBanner();

    void ShowPrimaryInterstitial();
    void ShowSecondaryInterstitial();
    void ShowVideoNetworkInterstitial();
    void LoadPrimaryInter();
    void LoadSecondaryInter();

    void ShowPrimaryRewardedAd();
    void ShowSecondaryRewardedAd();
    void ShowVideoNetworkRewarded();

    void RewardedAdDone();
    void DestroyPrimaryNativeAd();

    // A rewarded video of any network, or a video of the video network, is on screen.
    bool VideoOnScreen() const;

private:
    bool PrimaryInterLoaded() const;
    bool SecondaryInterLoaded() const;
    bool VideoInterReady() const;
    bool PrimaryRewardedLoaded() const;
    bool SecondaryRewardedLoaded() const;
    bool VideoRewardedReady() const;
    void ShowVideoRewarded();
    bool RefuseSecondVideo() const;
    void ScheduleSecondaryInterLoad();
    void ShowLeftUnlessLoaded();
    void ShowRightUnlessLoaded();
    void ShowCenterUnlessLoaded();

    static inline engine::Ref<IAdManager> instance;
};
