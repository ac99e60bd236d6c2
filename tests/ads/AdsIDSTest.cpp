// The ad identifiers: placeholder defaults of the three forms, one account and one application
// number for all, a unit of its own for each; the configuration overrides them.
#include "ads/AdsIDS.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <span>

namespace {

// Tables pair each getter's name with a pointer to it, so one loop can read a network's
// identifiers, match them against that network's form and compare the captured parts. The first
// test reads the defaults with only the primary prefix configured; the second writes configuration
// keys and reads the getters afterwards.
struct Field {
    const char* name;
    std::string (*read)();
};

const Field kPrimary[] = {
    {"bannerIDLeftTop", &AdsIDS::bannerIDLeftTop},
    {"bannerIDRightTop", &AdsIDS::bannerIDRightTop},
    {"bannerIDCenterTop", &AdsIDS::bannerIDCenterTop},
    {"bigBannerID", &AdsIDS::bigBannerID},
    {"nativeAdID", &AdsIDS::nativeAdID},
    {"interstitialAdID", &AdsIDS::interstitialAdID},
    {"rewardedAdID", &AdsIDS::rewardedAdID},
};
const Field kSecondary[] = {
    {"secondaryInterstitialAdID", &AdsIDS::secondaryInterstitialAdID},
    {"secondaryBannerAdID", &AdsIDS::secondaryBannerAdID},
    {"secondaryRewardedAdID", &AdsIDS::secondaryRewardedAdID},
    {"secondaryNativeAdID", &AdsIDS::secondaryNativeAdID},
};

TEST(AdsIDSTest, TheDefaultsHaveTheFormsAndShareTheirAccountAndApplication) {
    testing_support::TestEngine t;
    t->Config().Set("ads.primaryPrefix", "build-prefix-");
    const std::regex primary(R"(build-prefix-(\d{16})/(\d{10}))");
    const std::regex secondary(R"((\d{15})_(\d{15}))");
    for (const auto& [fields, form] : {std::pair{std::span<const Field>(kPrimary), &primary},
                                       std::pair{std::span<const Field>(kSecondary), &secondary}}) {
        // Sets drop duplicates, so their sizes tell shared parts from distinct ones: the seven
        // primary identifiers must leave one account and seven units.
        std::set<std::string> accounts, units;
        for (const Field& f : fields) {
            SCOPED_TRACE(f.name);
            std::smatch m;
            // The match results point into this string, so it has to be a named variable that
            // outlives the reads of m below.
            const std::string id = f.read();
            ASSERT_TRUE(std::regex_match(id, m, *form)) << id;
            accounts.insert(m[1]);
            units.insert(m[2]);
        }
        EXPECT_EQ(accounts.size(), 1u);
        EXPECT_EQ(units.size(), fields.size()) << "each names a unit of its own";
    }
    EXPECT_TRUE(std::regex_match(AdsIDS::videoNetworkGameID(), std::regex(R"(\d{7})")));
    EXPECT_FALSE(AdsIDS::isTesting());
}

TEST(AdsIDSTest, TheConfigurationOverridesEachIdentifierAndTheTestFlag) {
    testing_support::TestEngine t;
    t->Config().Set("ads.rewardedAdID", "configured");
    t->Config().Set("ads.videoNetworkGameID", "7654321");
    t->Config().Set("ads.isTesting", "true");
    EXPECT_EQ(AdsIDS::rewardedAdID(), "configured");
    EXPECT_EQ(AdsIDS::videoNetworkGameID(), "7654321");
    EXPECT_TRUE(AdsIDS::isTesting());
    // The value yes is not taken as true: the flag falls back to false, although it was true a
    // moment before, and a log line names the value.
    t->Config().Set("ads.isTesting", "yes");
    EXPECT_FALSE(AdsIDS::isTesting());
    EXPECT_TRUE(t.Log().Contains("ads.isTesting is 'yes'"));
}

} // namespace
