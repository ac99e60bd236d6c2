// The overlays over the canvas as a person meets them: a shown interstitial covers the screen
// and takes the clicks until its close button reports the close; a rewarded video counts down
// to its reward and earns it only when closed after; banners sit at their corners; the loading
// screen shows its progress; the review card is rated or put away. Skipped without a display.
#include "tests/platform/render/FrontEndFixture.h"

#include "platform/ads/LoadOptions.h"
#include "platform/ads/NetworkHost.h"
#include "platform/ads/PrimaryBannerView.h"
#include "platform/ads/PrimaryFullScreenAd.h"
#include "platform/ads/PrimaryNetwork.h"
#include "platform/ads/PrimaryRewardedVideo.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/loading/LoadingScreen.h"
#include "platform/review/ReviewClient.h"
#include "platform/review/ReviewService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vector2;

// Drives ads, the loading screen and the review card over a canvas that is one large button, and
// checks who gets the clicks and what the overlay shows. The fixture puts the button under
// everything and binds it to a counter, so a click that gets past an overlay raises `clicks`. Each
// test brings up its overlay through the service's own calls, runs frames until the front end has
// seen it, then clicks at canvas positions. Reports of a close or a reward come back through the
// frames that follow a click, so counts are read only after those have run.
struct Handlers : engine::ComponentOf<Handlers> {
    int clicks = 0;
    // Counts a call whatever operation name it carries; the tests need to know only that the
    // button was reached.
    bool CallOperation(std::string_view, const engine::OperationArgument&) override {
        ++clicks;
        return true;
    }
};

class OverlayTest : public render_testing::FrontEndFixture {
protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // set-up would go on without a display.
        if (IsSkipped()) return;
        // Under this policy the tests call ReportLoaded themselves, which fixes the frame in which
        // an ad becomes ready. A show of one second keeps the countdown short enough to step
        // through.
        adnet::NetworkPolicy policy = adnet::NetworkPolicy::Manual();
        policy.showSeconds = 1.0;
        adnet::NetworkHost::Current().SetPolicy(policy);
        handlers = &t->CreateObject("Menu").Add<Handlers>();
        auto& button = t->CreateObject("Canvas").AddChild("Whole").Add<engine::ButtonWidget>();
        // Anchors from 0 to 1 with zero offsets stretch the button over the whole canvas, so a
        // click at any point the overlay lets through lands on it.
        button.rect.anchorMin = {0, 0};
        button.rect.anchorMax = {1, 1};
        button.rect.offsetMin = button.rect.offsetMax = {0, 0};
        button.color = {0, 0.8f, 0, 1};
        button.Bind(*handlers, "Whole");
        Frame();
    }
    void ClickAndFrame(Vector2 at) {
        input->Click(at);
        Frame();
        Frame(); // the reports arrive with the next frame's queue
    }
    // Dereferences the close button without a check, so call it only while an ad with a close
    // button is on screen.
    Vector2 CloseCentre() const { return frontEnd->Overlay().CloseButton()->Centre(); }

    Handlers* handlers = nullptr;
};

TEST_F(OverlayTest, AnInterstitialTakesTheClicksUntilItsCloseReportsTheClose) {
    adnet::PrimaryFullScreenAd ad("unit");
    int closed = 0;
    ad.Closed().Subscribe([&] { ++closed; });
    ad.Load(adnet::LoadOptions::Builder().Build());
    ad.ReportLoaded();
    Frame();
    ad.Show();
    Frame();
    ASSERT_TRUE(ad.IsShowing());
    ASSERT_TRUE(frontEnd->Overlay().CoversScreen());
    EXPECT_FALSE(frontEnd->Overlay().RewardCountdown());
    const render::Image covered = frontEnd->ReadFrame();
    // The button's green of 0.8 is 204 of 255. A pixel within 30 of that colour would mean the
    // button still shows through.
    EXPECT_FALSE(render_testing::Distance(At(covered, {640, 200}), {0, 204, 0, 255}) < 30)
        << "the button under the ad is hidden";

    ClickAndFrame({640, 200});
    EXPECT_EQ(handlers->clicks, 0) << "the button under the ad is not clicked";
    EXPECT_EQ(closed, 0);

    ClickAndFrame(CloseCentre());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ad.IsShowing());
    EXPECT_FALSE(frontEnd->Overlay().CoversScreen());
    // The same point as the blocked click, so only the ad's closing can explain the different
    // result.
    ClickAndFrame({640, 200});
    EXPECT_EQ(handlers->clicks, 1) << "the button is reached again";
    EXPECT_EQ(closed, 1) << "closed once";
}

TEST_F(OverlayTest, ARewardedVideoCountsDownAndRewardsOnlyAClosePastTheEnd) {
    adnet::PrimaryRewardedVideo video = adnet::PrimaryNetwork::Current().SharedRewardedVideo();
    int rewards = 0, closes = 0;
    video.Rewarded().Subscribe([&](const double&, const std::string&) { ++rewards; });
    video.Closed().Subscribe([&] { ++closes; });
    // Used for both rounds. The second Frame lets the overlay see the show, and that is when the
    // countdown starts.
    const auto show = [&] {
        video.Load(adnet::LoadOptions::Builder().Build(), "unit");
        video.ReportLoaded();
        Frame();
        video.Show();
        Frame();
        ASSERT_TRUE(frontEnd->Overlay().RewardCountdown());
    };

    show();
    const double first = *frontEnd->Overlay().RewardCountdown();
    EXPECT_NEAR(first, 1.0, 0.03); // 1 s of show, from the frame it was first seen
    for (int i = 0; i < 10; ++i)
        Frame();
    // A frame advances the clock by 0.02 s, so ten of them take 0.2 s off the countdown.
    EXPECT_NEAR(*frontEnd->Overlay().RewardCountdown(), first - 0.2, 0.03);
    ClickAndFrame(CloseCentre()); // before the end
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 1);

    show();
    // 48 frames of 0.02 s leave about 0.04 s, and the two frames below use that up. Checking both
    // sides of the end catches a reward given too early as well as one that comes late.
    for (int i = 0; i < 48; ++i) // 0.96 s: just before the end
        Frame();
    EXPECT_GT(*frontEnd->Overlay().RewardCountdown(), 0);
    for (int i = 0; i < 2; ++i) // at the end
        Frame();
    // The countdown stops at exactly zero and stays present, so the close that follows counts as
    // one past the end.
    EXPECT_EQ(*frontEnd->Overlay().RewardCountdown(), 0);
    ClickAndFrame(CloseCentre());
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 2);
}

TEST_F(OverlayTest, BannersSitAtTheirCornersInTheirSizes) {
    using Place = adnet::PrimaryBannerView::Place;
    adnet::PrimaryBannerView bottomRight("a", adnet::PrimaryBannerView::kBannerSize,
                                         Place::BottomRight);
    adnet::PrimaryBannerView topLeft("b", adnet::PrimaryBannerView::kRectangleSize, Place::TopLeft);
    for (const auto* banner : {&bottomRight, &topLeft}) {
        banner->Load(adnet::LoadOptions::Builder().Build());
        banner->ReportLoaded();
        banner->Show();
    }
    Frame();
    const render::Image frame = Drawn();
    const Vector2 size = frontEnd->Canvas().Size();
    // Tests for the banner's yellow: strong red and green with little blue. The button's green has
    // no red and fails it.
    const auto isBanner = [&](Vector2 at) {
        const render::Image::Rgba p = At(frame, at);
        return p.r > 200 && p.g > 170 && p.b < 90;
    };
    // Canvas y grows upwards, so the bottom banner covers y 0 to 50 and the last 320 units of x.
    // The probes lie just inside and just outside those edges.
    EXPECT_TRUE(isBanner({size.x - 20, 5}));
    EXPECT_TRUE(isBanner({size.x - 300, 45}));
    EXPECT_FALSE(isBanner({size.x - 340, 25})) << "320 wide";
    EXPECT_FALSE(isBanner({size.x - 20, 60})) << "50 high";
    // The rectangle is 300 wide and 250 high and hangs from the top left corner: x 290 is inside
    // and 310 outside, 240 below the top is inside and 260 outside.
    EXPECT_TRUE(isBanner({10, size.y - 10}));
    EXPECT_TRUE(isBanner({290, size.y - 240}));
    EXPECT_FALSE(isBanner({310, size.y - 100}));
    EXPECT_FALSE(isBanner({100, size.y - 260}));
    EXPECT_FALSE(frontEnd->Overlay().CoversScreen()) << "banners leave the game playable";

    bottomRight.Hide();
    const render::Image hidden = Drawn();
    const render::Image::Rgba p = At(hidden, {size.x - 20, 5});
    EXPECT_FALSE(p.r > 200 && p.g > 170 && p.b < 90);
}

TEST_F(OverlayTest, TheLoadingScreenCoversTheGameWithItsProgressUntilTheSceneIsThere) {
    t->RegisterScene("Next", [](engine::SceneBuild& b) {
        b.Object("Stage0");
        b.Stage([](engine::SceneBuild& more) { more.Object("Stage1"); });
        b.Stage([](engine::SceneBuild& more) { more.Object("Stage2"); });
    });
    auto& screen = t->CreateObject("Loading").Add<loading::LoadingScreen>();
    // The loop below goes on using the screen, the click counter and the button while the scene
    // changes, so their objects have to outlive the load.
    for (const char* kept : {"Loading", "Menu", "Canvas"})
        t->KeepAcrossLoads(*t->FindObject(kept));
    Frame();
    ASSERT_TRUE(screen.LoadScene("Next"));
    const Vector2 size = frontEnd->Canvas().Size();
    // On a canvas 1280 wide the bar runs from 256 to 1024, and a progress of 0.5 lights it up to
    // 640.
    const float barLeft = size.x * 0.2f, barWidth = size.x * 0.6f;
    const Vector2 barY{0, size.y / 2 - 8};
    bool sawPart = false;
    while (screen.IsShowing()) {
        const render::Image frame = Drawn();
        // Drawing runs a frame, and that frame may finish the load. The picture and progress would
        // then no longer belong to a visible loading screen.
        if (!screen.IsShowing()) break;
        ASSERT_TRUE(frontEnd->Overlay().CoversScreen());
        const float progress = screen.Progress();
        const float lit = barLeft + barWidth * progress;
        // Near either end the probes, 4 units inside the bar and 8 past the lit part, could fall
        // on the wrong side of an edge. `sawPart` makes sure that at least one picture was checked
        // in between.
        if (progress > 0.1f && progress < 0.9f) {
            sawPart = true;
            EXPECT_GT(At(frame, {barLeft + 4, barY.y}).r, 200) << progress;
            EXPECT_LT(At(frame, {lit + 8, barY.y}).r, 80) << progress;
        }
        ClickAndFrame({640, 600});
        EXPECT_EQ(handlers->clicks, 0) << "the menu under it is not clicked";
    }
    EXPECT_TRUE(sawPart);
    Frame();
    EXPECT_FALSE(frontEnd->Overlay().CoversScreen());
}

// The card the review service hands over takes the clicks until a star or "Not now" ends it.
TEST_F(OverlayTest, TheReviewCardIsRatedOrPutAwayByItsButtons) {
    for (const int stars : {4, 0}) { // 0: "Not now"
        SCOPED_TRACE(stars);
        // Without this the card shown in the first pass would use up the quota and the second pass
        // would get none.
        t->Store().Delete(review::ReviewService::kLastCardDayKey); // the quota allows a card
        review::ReviewClient client;
        review::ReviewOperation request = client.RequestReviewFlow();
        Frame();
        ASSERT_TRUE(request.IsDone());
        review::ReviewOperation launch = client.LaunchReviewFlow(request.Ticket());
        Frame();
        ASSERT_TRUE(frontEnd->Overlay().ReviewDismiss()) << "the card is up";
        EXPECT_TRUE(frontEnd->Overlay().CoversScreen());
        EXPECT_FALSE(launch.IsDone());
        // This point is on neither a star nor "Not now", so the click has to be swallowed without
        // ending the review.
        ClickAndFrame({640, 650});
        EXPECT_EQ(handlers->clicks, 0) << "the button under the card is not clicked";
        EXPECT_FALSE(launch.IsDone());

        ClickAndFrame(stars ? frontEnd->Overlay().ReviewStar(stars)->Centre()
                            : frontEnd->Overlay().ReviewDismiss()->Centre());
        EXPECT_TRUE(launch.IsDone());
        EXPECT_FALSE(frontEnd->Overlay().CoversScreen());
    }
}

} // namespace
