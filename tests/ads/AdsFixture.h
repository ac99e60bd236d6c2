// A running engine with the advertising facade and its nine providers on one object, wired as
// the scene set-up does, and the three networks under the manual policy unless a test says
// otherwise. Helpers put each network into the state a case needs.
#pragma once

#include "ads/BigBanner.h"
#include "ads/CenterTopBannerScript.h"
#include "ads/IAdManager.h"
#include "ads/IVideoAds.h"
#include "ads/LeftTopBannerScript.h"
#include "ads/PrimaryInterstitial.h"
#include "ads/PrimaryRewardedAd.h"
#include "ads/RightTopBannerScript.h"
#include "ads/SecondaryInterstitial.h"
#include "ads/SecondaryRewardedAd.h"
#include "platform/ads/NetworkHost.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace ads_testing {

// The facade and its providers on `object`, wired as the game's first scene does.
inline IAdManager& AddFacade(engine::SceneObject& object) {
    return IAdManager::AddWithProviders(object);
}

inline adnet::NetworkPolicy Automatic(double fillRate = 1.0) {
    adnet::NetworkPolicy policy;
    policy.loadSeconds = 1.0;
    policy.showSeconds = 4.0;
    policy.fillRate = fillRate;
    policy.rewardAmount = 2.5;
    policy.rewardType = "coins";
    return policy;
}

// Counts the raises of a class-wide notification while it lives.
class Raises {
public:
    explicit Raises(engine::Notification& n) : n_(n), token_(n.Subscribe([this] { ++count_; })) {}
    ~Raises() { n_.Unsubscribe(token_); }
    Raises(const Raises&) = delete;
    Raises& operator=(const Raises&) = delete;
    int Count() const { return count_; }

private:
    engine::Notification& n_;
    std::uint64_t token_;
    int count_ = 0;
};

struct AdsFixture : ::testing::Test {
    testing_support::TestEngine t;
    IAdManager* facade = nullptr;

    explicit AdsFixture(const adnet::NetworkPolicy& policy = adnet::NetworkPolicy::Manual()) {
        adnet::NetworkHost::Current().SetPolicy(policy);
        facade = &AddFacade(t->CreateObject("AdManager"));
        t.Step(); // the facade and the providers start
    }

    // Steps whole frames until `seconds` of wall time have passed since the engine started.
    void AdvanceTo(double seconds) {
        t.Step(static_cast<int>(
            std::llround((seconds - t->Time().UnscaledSeconds()) / t.FrameSeconds())));
    }
    // Past every provider's first load (the last at 13 s).
    void PastFirstLoads() { t.Advance(13.1); }

    PrimaryInterstitial& PrimaryInter() { return *facade->primaryInterstitial; }
    SecondaryInterstitial& SecondaryInter() { return *facade->secondaryInterstitial; }
    PrimaryRewardedAd& PrimaryRewarded() { return *facade->primaryRewardedScript; }
    SecondaryRewardedAd& SecondaryRewarded() { return *facade->secondaryRewardedAd; }
    adnet::VideoNetwork& Video() { return adnet::VideoNetwork::Current(); }

    // The current primary interstitial reports loaded (true) or failed (false).
    void SetPrimaryInter(bool loaded) {
        if (!PrimaryInter().interstitial) PrimaryInter().RequestInterstitial();
        if (loaded) {
            PrimaryInter().interstitial->ReportLoaded();
        } else {
            PrimaryInter().interstitial->ReportFailedToLoad("test");
        }
        t.Step();
    }
    void SetSecondaryInter(bool loaded) {
        if (!SecondaryInter().interstitialAd) SecondaryInter().LoadInterstitial();
        if (loaded) {
            SecondaryInter().interstitialAd->ReportLoaded();
        } else {
            SecondaryInter().interstitialAd->ReportFailedWithError("test");
        }
        t.Step();
    }
    void SetPrimaryRewarded(bool loaded) {
        if (loaded) {
            PrimaryRewarded().rewardBasedVideo->ReportLoaded();
        } else {
            PrimaryRewarded().rewardBasedVideo->ReportFailedToLoad("test");
        }
        t.Step();
    }
    void SetSecondaryRewarded(bool loaded) {
        if (!SecondaryRewarded().rewardedVideoAd) SecondaryRewarded().LoadRewardedVideo();
        if (loaded) {
            SecondaryRewarded().rewardedVideoAd->ReportLoaded();
        } else {
            SecondaryRewarded().rewardedVideoAd->ReportFailedWithError("test");
        }
        t.Step();
    }
    void SetVideoReady(const char* placement) {
        Video().ReportReady(placement);
        t.Step();
    }
    int Lines(const char* text) { return static_cast<int>(t.Log().Count(text)); }
};

} // namespace ads_testing
