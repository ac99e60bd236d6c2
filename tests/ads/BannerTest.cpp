// The banners: the facade keeps the three top banners exclusive and leaves the big one alone; a
// placement requests only while it holds no banner; the big banner is requested once and then
// hidden and shown at its first corner; the secondary banner's placing and turning.
#include "ads/SecondaryBanner.h"
#include "ads/ShowBigBanner.h"
#include "ads/ShowBigBannerStartUp.h"
#include "platform/engine/Engine.h"
#include "tests/ads/AdsFixture.h"

namespace {

using ads_testing::AdsFixture;
using Place = adnet::PrimaryBannerView::Place;
using BigBannerEnum = IAdManager::BigBannerEnum;

// Banner tests call the facade or one banner script, act as the network through Report calls, and
// read back views, places and log lines. Under the manual policy a requested banner stays in
// loading until a test reports on it, so LoadAll comes between a show and a check of the screen.
// OnScreen keeps the network's own order, which makes the expected lists a check on request order
// too. Views are copied as handles: a copy still answers after the script has let go of the
// banner.
struct BannerTest : AdsFixture {
    LeftTopBannerScript& Left() { return *facade->leftTopBannerScript; }
    RightTopBannerScript& Right() { return *facade->rightTopBannerScript; }
    CenterTopBannerScript& Centre() { return *facade->centerTopBannerScript; }
    BigBanner& Big() { return *facade->bigBannerScript; }

    // Which banners are on screen, by place, for the front end.
    std::vector<Place> OnScreen() {
        std::vector<Place> places;
        for (const auto& banner : adnet::PrimaryNetwork::Current().Banners())
            if (banner.IsOnScreen()) places.push_back(banner.GetPlace());
        return places;
    }
    void LoadAll() {
        // Only banners still loading are reported, so one that loaded in an earlier round gets no
        // second report.
        for (const auto& banner : adnet::PrimaryNetwork::Current().Banners())
            if (banner.State() == adnet::LoadState::Loading) banner.ReportLoaded();
        t.Step();
    }
};

TEST_F(BannerTest, TheTopBannersExcludeEachOtherAndLeaveTheBigOneAlone) {
    facade->ShowBigBanner(BigBannerEnum::LeftBottom);
    facade->ShowLeftAndRightBanners();
    LoadAll();
    EXPECT_EQ(OnScreen(), (std::vector<Place>{Place::BottomLeft, Place::TopRight, Place::TopLeft}))
        << "right is requested before left";
    EXPECT_TRUE(Left().isLeftBannerLoaded());
    EXPECT_TRUE(Right().isRightBannerLoaded());

    // Showing the centre banner destroys the left and right ones rather than hiding them, which is
    // why the left view is empty afterwards.
    facade->ShowCenterTopBanner();
    LoadAll();
    EXPECT_EQ(OnScreen(), (std::vector<Place>{Place::BottomLeft, Place::TopCentre}));
    EXPECT_FALSE(Left().isLeftBannerLoaded());
    EXPECT_FALSE(Left().bannerViewLeftTop().has_value());

    facade->ShowLeftTopBanner();
    LoadAll();
    EXPECT_EQ(OnScreen(), (std::vector<Place>{Place::BottomLeft, Place::TopLeft}));
    // Despite its name this leaves the big banner, and it takes effect at once, with no step
    // before the check.
    facade->DestoryAllBanners();
    EXPECT_EQ(OnScreen(), std::vector<Place>{Place::BottomLeft});
}

TEST_F(BannerTest, APlacementRequestsOnlyWhileItHoldsNoBanner) {
    Left().ShowLeftTopBanner();
    const adnet::PrimaryBannerView first = *Left().bannerViewLeftTop();
    Left().ShowLeftTopBanner();
    EXPECT_EQ(*Left().bannerViewLeftTop(), first) << "one request";
    EXPECT_EQ(Lines(("Left Banner " + first.Describe()).c_str()), 1);
    // The shorter text also matches the line just counted, so a total of 1 rules out a line from
    // the first show.
    EXPECT_EQ(Lines("Left Banner "), 1) << "the first show had no banner to name";

    first.ReportFailedToLoad("no network");
    t.Step();
    EXPECT_EQ(Lines("Banner HandleFailedToReceiveAd event received with message: no network"), 1);
    // A failed banner kept would stand in for one for the rest of the run.
    facade->ShowLeftTopBanner();
    EXPECT_TRUE(first.IsDestroyed()) << "a failed banner goes at the next show";
    ASSERT_TRUE(Left().bannerViewLeftTop().has_value());
    const adnet::PrimaryBannerView second = *Left().bannerViewLeftTop();
    EXPECT_NE(second, first) << "and a new one is asked for";
    second.ReportLoaded();
    t.Step();
    facade->ShowLeftTopBanner();
    EXPECT_EQ(*Left().bannerViewLeftTop(), second) << "a loaded one is kept";
    facade->DestroyLeftBannerOnly();
    EXPECT_TRUE(second.IsDestroyed());
    facade->ShowLeftTopBanner();
    ASSERT_TRUE(Left().bannerViewLeftTop().has_value());
    EXPECT_NE(*Left().bannerViewLeftTop(), second);
}

TEST_F(BannerTest, DestroyingWithoutABannerOnlyClearsTheFlag) {
    // Comparing line totals catches any output: the right banner must add nothing, the big one
    // exactly one line.
    const std::size_t lines = t.Log().Lines().size();
    Right().DestroyBanner();
    EXPECT_EQ(t.Log().Lines().size(), lines);
    Big().DestroyBanner();
    EXPECT_EQ(t.Log().Lines().size(), lines + 1);
    EXPECT_EQ(t.Log().Lines().back().text, "Destroying Big Banner");
}

TEST_F(BannerTest, TheBigBannerIsShownAgainAtItsFirstCorner) {
    facade->ShowBigBanner(BigBannerEnum::LeftBottom);
    EXPECT_EQ(Lines("Left Banner Done"), 1);
    LoadAll();
    const adnet::PrimaryBannerView big = *Big().bannerViewBig();
    EXPECT_EQ(big.GetSize(), adnet::PrimaryBannerView::kRectangleSize);
    facade->HideBigBanner();
    EXPECT_EQ(Lines("Hided Big Banner"), 1);
    EXPECT_FALSE(big.IsOnScreen());
    EXPECT_TRUE(Big().isBigBannerLoaded()) << "hidden, it stays";
    // A different corner is asked for, but the banner requested for the bottom left still exists,
    // so it is shown again where it was.
    facade->ShowBigBanner(BigBannerEnum::RightTop);
    EXPECT_EQ(*Big().bannerViewBig(), big);
    EXPECT_TRUE(big.IsOnScreen());
    EXPECT_EQ(big.GetPlace(), Place::BottomLeft);
    EXPECT_EQ(Lines(("Big View  " + big.Describe()).c_str()), 1);

    facade->DestroyBigBanner();
    EXPECT_EQ(Lines("Destroyed Big Banner"), 1);
    EXPECT_TRUE(big.IsDestroyed());
}

TEST_F(BannerTest, EachCornerHasItsPlaceAndNoOtherValueRequestsAnything) {
    const std::pair<BigBannerEnum, Place> corners[] = {
        {BigBannerEnum::LeftBottom, Place::BottomLeft},
        {BigBannerEnum::RightBottom, Place::BottomRight},
        {BigBannerEnum::LeftTop, Place::TopLeft},
        {BigBannerEnum::RightTop, Place::TopRight},
    };
    for (const auto& [setting, place] : corners) {
        Big().RequestBigBanner(setting);
        EXPECT_EQ(Big().bannerViewBig()->GetPlace(), place);
        Big().DestroyBanner();
    }
    // The call by name takes a plain int, so 7 can reach the request; it must log the value and
    // create no view.
    facade->CallOperation("ShowBigBanner", 7);
    EXPECT_FALSE(Big().bannerViewBig().has_value());
    EXPECT_TRUE(t.Log().Contains("RequestBigBanner: 7 is no corner"));
}

TEST_F(BannerTest, TheBigBannerAndTheTopRightBannerMayOverlap) {
    facade->ShowBigBanner(BigBannerEnum::RightTop);
    facade->ShowRightTopBanner();
    LoadAll();
    // Two equal entries are expected: exclusion works among the three top banners, and the big one
    // is outside it.
    EXPECT_EQ(OnScreen(), (std::vector<Place>{Place::TopRight, Place::TopRight}));
}

TEST_F(BannerTest, AScreenWithShowBigBannerAsksOnceThenShowsAndHides) {
    engine::SceneObject& screen = t->CreateObject("LevelSelection");
    // Adding the component to an active screen is enough to request the banner; no facade call is
    // made here.
    screen.Add<ShowBigBanner>();
    LoadAll();
    const adnet::PrimaryBannerView big = *Big().bannerViewBig();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(big.IsOnScreen());
        screen.SetActive(false);
        EXPECT_FALSE(big.IsOnScreen());
        screen.SetActive(true);
    }
    EXPECT_EQ(*Big().bannerViewBig(), big);
    // Adding the component and three reactivations make four shows, yet just one request is
    // logged.
    EXPECT_EQ(Lines("Left Banner Done"), 1) << "one request in all";
}

TEST_F(BannerTest, AStartUpScreenAsksFor5SecondsAfterItIsShown) {
    engine::SceneObject& screen = t->CreateObject("Splash");
    screen.Add<ShowBigBannerStartUp>();
    // The clock stops just short of 5 s and the next step crosses it, which pins the delay to one
    // frame.
    t.Advance(4.98);
    EXPECT_FALSE(Big().bannerViewBig().has_value());
    t.Step();
    EXPECT_TRUE(Big().bannerViewBig().has_value());
    screen.SetActive(false);
    EXPECT_EQ(Lines("Hiding Big Banner"), 1);
}

struct SecondaryBannerTest : AdsFixture {
    // The base fixture is built first, so the facade has already started when this initializer
    // creates the host.
    SecondaryBanner& banner = t->CreateObject("BannerHost").Add<SecondaryBanner>();
    engine::AppServices& App() { return t->App(); }
};

TEST_F(SecondaryBannerTest, ALoadedBannerSitsAtTheOffsetUntilTheDeviceTurns) {
    using Position = adnet::SecondaryBannerView::Position;
    EXPECT_EQ(banner.adSizeArray.size(), 3u);
    // The screen starts in landscape so that the portrait size further down counts as a turn.
    t->ResizeScreen(1280, 720);
    ASSERT_EQ(App().Orientation(), engine::ScreenOrientation::LandscapeLeft);
    banner.ShowBanner();
    EXPECT_EQ(Lines("Ad Looding 2 false"), 1);
    const adnet::SecondaryBannerView view = *banner.adView;
    view.ReportLoaded();
    t.Step(2);
    EXPECT_EQ(Lines("Banner loaded and is valid."), 1);
    EXPECT_EQ(view.GetPlacement().position, Position::Custom);
    EXPECT_DOUBLE_EQ(view.GetPlacement().y, 100);
    // The view sits at a custom offset while the stored position says Top; this difference is what
    // makes the move after the turn visible.
    EXPECT_EQ(banner.currentAdViewPosition, Position::Top);

    t.Step(5);
    // 1000 by 700 is still wider than tall, so the orientation stays; 700 by 1000 flips it.
    t->ResizeScreen(1000, 700);
    EXPECT_EQ(view.GetPlacement().position, Position::Custom) << "a new size, no turn: no move";
    t->ResizeScreen(700, 1000);
    EXPECT_EQ(view.GetPlacement().position, Position::Top) << "turned: the stored position";
    EXPECT_EQ(banner.currentScreenOrientation, engine::ScreenOrientation::Portrait);

    // The value 5 must be ignored, changing neither the view nor the stored position.
    banner.SetAdViewPosition(static_cast<Position>(5));
    EXPECT_EQ(view.GetPlacement().position, Position::Top);
    EXPECT_EQ(banner.currentAdViewPosition, Position::Top);
    banner.SetAdViewPosition(Position::Bottom);
    EXPECT_EQ(view.GetPlacement().position, Position::Bottom);

    // Bottom was stored just before, so Top afterwards shows that a load also resets the position.
    banner.LoadBanner();
    EXPECT_TRUE(view.IsDisposed()) << "every load replaces the banner";
    EXPECT_EQ(banner.currentAdViewPosition, Position::Top);
}

} // namespace
