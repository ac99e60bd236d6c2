// Thousands of random facade calls and random network reports (failures, duplicates, reports to
// old, shown or never-loaded ads, late and out-of-order ones), with pauses, policy switches and
// screens shown and hidden, from a fixed seed: nothing crashes, nothing throws, and every
// completion the facade raises matches one completion report of some network.
#include "ads/AdsTesting.h"
#include "ads/SecondaryBanner.h"
#include "ads/ShowBigBanner.h"
#include "ads/ShowInterOnEnable.h"
#include "tests/ads/AdsFixture.h"

#include <optional>
#include <random>
#include <set>

namespace {

using ads_testing::AdsFixture;
using ads_testing::Automatic;
using ads_testing::Raises;
using Result = adnet::VideoNetwork::ShowResult;

// A seeded random walk mixes facade calls, network reports, pauses, screen changes and policy
// switches, and checks one balance after every action: completions relayed by the facade equal the
// rewards reported by the networks. The expected side is counted apart from the facade.
// Subscriptions to the primary's shared video and to the secondary videos feed one counter, and
// FinishCounter, registered as a listener, adds the finished rewarded shows of the video network.
// The fixture's helpers pick a random target and event; the loop picks a helper, steps the engine
// and compares.
struct FinishCounter : engine::ComponentOf<FinishCounter>, adnet::VideoNetwork::Listener {
    int finished = 0;
    void OnVideoAdReady(const std::string&) override {}
    void OnVideoAdDidError(const std::string&) override {}
    void OnVideoAdDidStart(const std::string&) override {}
    void OnVideoAdDidFinish(const std::string& placement, Result result) override {
        // Other results and other placements are no rewards; counting them would put the expected
        // side ahead of the facade.
        if (result == Result::Finished && placement == IVideoAds::kRewardedPlacement) ++finished;
    }
};

struct FaultInjectionTest : AdsFixture {
    // Under an automatic policy with a fill rate of 0.6 the networks also act by themselves, so
    // injected reports mix with their own.
    FaultInjectionTest() : AdsFixture(Automatic(0.6)) {}

    // The generator's numbers are fixed by the standard but the distribution's are not, so one
    // seed repeats a run only with the same standard library; an added or removed Pick also shifts
    // everything after it.
    std::mt19937 random{20240611};
    // Returns 0 to count - 1; count must be at least 1, as the distribution needs a range that is
    // not empty.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    template <class T>
    std::optional<T> PickFrom(const std::vector<T>& items) {
        // Pick(0) would break that rule, and a network may have no ads yet.
        if (items.empty()) return std::nullopt;
        return items[static_cast<std::size_t>(Pick(int(items.size())))];
    }
    std::string Placement() {
        const char* ids[] = {adnet::VideoNetwork::kDefaultPlacement, IVideoAds::kRewardedPlacement,
                             "unknown"};
        return ids[Pick(3)];
    }

    void CallFacade() {
        using M = IAdManager;
        void (M::*const operations[])() = {
            &M::ShowLeftTopBanner,          &M::ShowRightTopBanner,
            &M::ShowCenterTopBanner,        &M::ShowLeftAndRightBanners,
            &M::DestoryLeftAndRightBanners, &M::DestoryAllBanners,
            &M::DestroyLeftBannerOnly,      &M::DestroyRightBannerOnly,
            &M::DestroyCenterBannerOnly,    &M::HideBigBanner,
            &M::DestroyBigBanner,           &M::ShowPrimaryInterstitial,
            &M::ShowSecondaryInterstitial,  &M::ShowVideoNetworkInterstitial,
            &M::LoadPrimaryInter,           &M::LoadSecondaryInter,
            &M::ShowPrimaryRewardedAd,      &M::ShowSecondaryRewardedAd,
            &M::ShowVideoNetworkRewarded,   &M::DestroyPrimaryNativeAd,
        };
        // The extra number stands for ShowBigBanner, which takes an argument and so does not fit
        // the table: with 20 entries, Pick(21) returning 20 selects it.
        const int which = Pick(int(std::size(operations)) + 1);
        if (which == int(std::size(operations))) {
            // Pick(7) - 1 runs from -1 to 5, so -1, 4 and 5 are the values that name no corner.
            facade->CallOperation("ShowBigBanner", Pick(7) - 1); // corners 0..3 and bad values
        } else {
            (facade->*operations[which])();
        }
    }

    void ReportPrimary() {
        auto& network = adnet::PrimaryNetwork::Current();
        const auto video = network.SharedRewardedVideo();
        switch (Pick(3)) {
        case 0:
            // The list also holds ads that have since been replaced, so late reports reach old ads
            // as well as the current one.
            if (const auto ad = PickFrom(network.FullScreenAds())) {
                switch (Pick(6)) {
                case 0:
                    ad->ReportLoaded();
                    break;
                case 1:
                    ad->ReportFailedToLoad("injected");
                    break;
                case 2:
                    ad->ReportOpening();
                    break;
                case 3:
                    ad->ReportClosed();
                    break;
                case 4:
                    ad->ReportLeavingApplication();
                    break;
                default:
                    ad->Show();
                    break;
                }
            }
            break;
        case 1:
            if (const auto banner = PickFrom(network.Banners())) {
                switch (Pick(4)) {
                case 0:
                    banner->ReportLoaded();
                    break;
                case 1:
                    banner->ReportFailedToLoad("injected");
                    break;
                case 2:
                    banner->ReportOpening();
                    break;
                default:
                    banner->ReportClosed();
                    break;
                }
            }
            break;
        default:
            switch (Pick(7)) {
            case 0:
                video.ReportLoaded();
                break;
            case 1:
                video.ReportFailedToLoad("injected");
                break;
            case 2:
                // This may come with no show running; the facade and the test's counter both hear
                // it, so the totals still agree.
                video.ReportRewarded(1, "injected");
                break;
            case 3:
                video.ReportClosed();
                break;
            case 4:
                video.ReportStarted();
                break;
            case 5:
                video.EndShow(Pick(2) == 0);
                break;
            default:
                video.Show();
                break;
            }
        }
    }

    void ReportSecondary() {
        auto& network = adnet::SecondaryNetwork::Current();
        if (Pick(2) == 0) {
            if (const auto ad = PickFrom(network.FullScreenAds())) {
                switch (Pick(6)) {
                case 0:
                    ad->ReportLoaded();
                    break;
                case 1:
                    ad->ReportFailedWithError("injected");
                    break;
                case 2:
                    ad->ReportImpression();
                    break;
                case 3:
                    ad->ReportClosed();
                    break;
                case 4:
                    ad->ReportActivityDestroyed();
                    break;
                default:
                    ad->ReportClick();
                    break;
                }
            }
        } else if (const auto video = PickFrom(network.RewardedVideos())) {
            switch (Pick(8)) {
            case 0:
                video->ReportLoaded();
                break;
            case 1:
                video->ReportFailedWithError("injected");
                break;
            case 2:
                video->ReportImpression();
                break;
            case 3:
                video->ReportClosed();
                break;
            case 4:
                video->ReportActivityDestroyed();
                break;
            case 5:
                video->ReportServerValidated();
                // This is the event the test counts as a completion of the secondary network.
                break;
            case 6:
                video->EndShow(Pick(2) == 0);
                break;
            default:
                video->Show();
                break;
            }
        }
    }

    void ReportVideo() {
        auto& network = adnet::VideoNetwork::Current();
        switch (Pick(5)) {
        case 0:
            network.ReportReady(Placement());
            break;
        case 1:
            network.ReportError("injected");
            break;
        case 2:
            network.ReportStart(Placement());
            break;
        case 3:
            // A random result meets a random placement here, and FinishCounter counts only a
            // finished show of the rewarded one.
            network.ReportFinish(Placement(), static_cast<Result>(Pick(3)));
            break;
        default:
            network.Show(Placement());
            break;
        }
    }
};

TEST_F(FaultInjectionTest, RandomCallsAndReportsNeverRaiseACompletionWithoutAReport) {
    Raises relayed(IAdManager::OnRewardedAdCompleteEvent);
    int reports = 0;
    // The primary network has one shared rewarded video, so a single subscription lasts the whole
    // run.
    adnet::PrimaryNetwork::Current().SharedRewardedVideo().Rewarded().Subscribe(
        [&](const double&, const std::string&) { ++reports; });
    // Secondary loads create new videos, so each is subscribed to once; its serial in this set
    // prevents a second subscription, which would count one report twice.
    std::set<std::uint64_t> watched;
    FinishCounter& finishes = t->CreateObject("FinishCounter").Add<FinishCounter>();
    Video().AddListener(finishes);

    engine::SceneObject& panel = t->CreateObject("AdsTestingPanel");
    AdsTesting::Place(panel);
    engine::SceneObject& screen = t->CreateObject("Screen");
    screen.Add<ShowBigBanner>();
    auto& inter = screen.Add<ShowInterOnEnable>();
    SecondaryBanner& secondaryBanner = t->CreateObject("BannerHost").Add<SecondaryBanner>();

    for (int i = 0; i < 4000; ++i) {
        switch (Pick(10)) {
        case 0:
        case 1:
            CallFacade();
            break;
        case 2:
            ReportPrimary();
            break;
        case 3:
            ReportSecondary();
            break;
        case 4:
            ReportVideo();
            break;
        case 5:
            // One time in three the game is paused; otherwise it runs, which also ends an earlier
            // pause.
            t->Time().SetTimeScale(Pick(3) == 0 ? 0.0f : 1.0f);
            break;
        case 6:
            // The network is chosen first because the next line may enable the screen that carries
            // this component.
            inter.AdNetwork = static_cast<ShowInterOnEnable::Networks>(Pick(4));
            (Pick(2) == 0 ? panel : screen).SetActive(Pick(2) == 0);
            break;
        case 7:
            switch (Pick(4)) {
            case 0:
                secondaryBanner.ShowBanner();
                break;
            case 1:
                secondaryBanner.SetAdViewPosition(
                    static_cast<adnet::SecondaryBannerView::Position>(Pick(4)));
                break;
            case 2: {
                const bool portrait = Pick(2) == 0;
                t->ResizeScreen(portrait ? 720 : 1280, portrait ? 1280 : 720);
                break;
            }
            default:
                if (const auto b = PickFrom(adnet::SecondaryNetwork::Current().Banners()))
                    b->ReportLoaded();
            }
            break;
        case 8:
            // One in twenty of this case's turns switches the policy: 4000 actions, a tenth of
            // them here, give about 20 switches in a run, so each policy stays in force for a
            // while.
            if (Pick(20) == 0)
                adnet::NetworkHost::Current().SetPolicy(
                    Pick(2) == 0 ? adnet::NetworkPolicy::Manual() : Automatic(0.6));
            break;
        default:
            break;
        }
        // Listen to every secondary video before its reports can arrive.
        for (const auto& video : adnet::SecondaryNetwork::Current().RewardedVideos())
            if (watched.insert(video.Serial()).second)
                video.ServerValidated().Subscribe([&] { ++reports; });
        // At least one frame passes, so this action's reports are handled before the totals are
        // compared. The wait is 1 to 10 frames, or in about one of eight rounds 1 to 300, which
        // lets delayed work come due.
        t.Step(1 + Pick(Pick(8) == 0 ? 300 : 10));
        ASSERT_EQ(relayed.Count(), reports + finishes.finished) << "after action " << i;
    }
    // Without this the equality could hold as 0 = 0 and prove nothing.
    EXPECT_GT(relayed.Count(), 10) << "the run did complete rewarded videos";
    // The only errors are the bad corners injected on purpose: no handler threw.
    for (const auto& line : t.Log().Lines()) {
        if (line.level == engine::LogLevel::Error) {
            // A search with rfind from position 0 can match only at the start, so this tests for a
            // prefix.
            EXPECT_EQ(line.text.rfind("RequestBigBanner: ", 0), 0u) << line.text;
        }
    }
}

} // namespace
