// While the app is in the background no network shows anything. A show asked for then waits on
// the primary network until the app is back in front; the secondary network drops it and its ad
// stays loaded for the next ask; the video network drops it and tells its listeners the show
// failed.
#include "platform/ads/LoadOptions.h"
#include "tests/platform/ads/NetworkFixture.h"

#include <functional>

namespace {

using adnet::VideoNetwork;
using adnet_testing::Automatic;
using adnet_testing::NetworkFixture;

struct BackgroundShowTest : NetworkFixture {
    void Away(bool away) { adnet::NetworkHost::Current().SetInFront(!away); }
};

TEST_F(BackgroundShowTest, APrimaryShowWaitsForTheFrontAndASecondaryOneIsDropped) {
    Use(Automatic());
    const adnet::LoadOptions options = adnet::LoadOptions::Builder().Build();
    const adnet::PrimaryFullScreenAd primaryAd("unit");
    const adnet::PrimaryRewardedVideo primaryVideo = Primary().SharedRewardedVideo();
    const adnet::SecondaryFullScreenAd secondaryAd("placement");
    const adnet::SecondaryRewardedVideo secondaryVideo("placement");
    const struct {
        const char* name;
        std::function<void()> load, show;
        std::function<bool()> loaded, showing;
        bool waits;
    } ads[] = {
        {"primary interstitial", [&] { primaryAd.Load(options); }, [&] { primaryAd.Show(); },
         [&] { return primaryAd.IsLoaded(); }, [&] { return primaryAd.IsShowing(); }, true},
        {"primary rewarded video", [&] { primaryVideo.Load(options, "unit"); },
         [&] { primaryVideo.Show(); }, [&] { return primaryVideo.IsLoaded(); },
         [&] { return primaryVideo.IsShowing(); }, true},
        {"secondary interstitial", [&] { secondaryAd.Load(); }, [&] { secondaryAd.Show(); },
         [&] { return secondaryAd.IsValid(); }, [&] { return secondaryAd.IsShowing(); }, false},
        {"secondary rewarded video", [&] { secondaryVideo.Load(); }, [&] { secondaryVideo.Show(); },
         [&] { return secondaryVideo.IsValid(); }, [&] { return secondaryVideo.IsShowing(); },
         false},
    };
    for (const auto& ad : ads) {
        SCOPED_TRACE(ad.name);
        ad.load();
        t.Advance(1.1);
        ASSERT_TRUE(ad.loaded());
        Away(true);
        ad.show();
        t.Advance(10); // longer than any show: one that had begun would be over
        EXPECT_FALSE(ad.showing());
        EXPECT_TRUE(ad.loaded()) << "not spent while away";

        Away(false);
        EXPECT_EQ(ad.showing(), ad.waits);
        if (!ad.waits) {
            ad.show(); // asked again in front, the kept ad shows
            EXPECT_TRUE(ad.showing());
        }
        t.Advance(5); // the show ends by itself
        EXPECT_FALSE(ad.showing());
    }
}

struct Finishes : engine::ComponentOf<Finishes>, VideoNetwork::Listener {
    std::vector<std::string> lines;
    void OnVideoAdReady(const std::string&) override {}
    void OnVideoAdDidError(const std::string&) override {}
    void OnVideoAdDidStart(const std::string& id) override { lines.push_back("start " + id); }
    void OnVideoAdDidFinish(const std::string& id, VideoNetwork::ShowResult result) override {
        lines.push_back("finish " + id + " " + std::string(adnet::ShowResultName(result)));
    }
};

TEST_F(BackgroundShowTest, TheVideoNetworkTellsOfAShowAskedForAwayAsFailedAndStaysReady) {
    Use(Automatic());
    Finishes& heard = t->CreateObject("listener").Add<Finishes>();
    Video().AddListener(heard);
    Video().Initialise("0000000", false);
    t.Advance(1.1);
    Away(true);
    Video().Show("rewardedVideo");
    t.Step();
    EXPECT_EQ(heard.lines, std::vector<std::string>{"finish rewardedVideo failed"});
    EXPECT_EQ(Video().ShowingPlacement(), std::nullopt);
    Away(false);
    t.Step();
    EXPECT_EQ(heard.lines.size(), 1u) << "nothing waited";
    EXPECT_TRUE(Video().IsReady("rewardedVideo"));
}

} // namespace
