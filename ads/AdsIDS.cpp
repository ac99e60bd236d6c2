// Reads each identifier from the configuration at the moment it is asked for, so every load
// sees the build's value.
#include "ads/AdsIDS.h"

#include "platform/engine/Engine.h"

namespace {

constexpr const char* kPrimaryPrefix = "pn-";
constexpr const char* kAccount = "0000000000000000";
constexpr const char* kApplication = "000000000000000";

// The key is "ads." plus the field, so "isTesting" is read from ads.isTesting; the placeholder
// goes along as the fallback text.
std::string Configured(const char* field, const std::string& placeholder) {
    return engine::Engine::Current().Config().Text(std::string("ads.") + field, placeholder);
}

// Builds the whole default before reading the field: with the built-in prefix that is "pn-", the
// account, a slash and the unit. A text configured for the field replaces all of it, prefix
// included, so ads.primaryPrefix only affects fields left at their default.
std::string Primary(const char* field, const char* unit) {
    const std::string prefix =
        engine::Engine::Current().Config().Text("ads.primaryPrefix", kPrimaryPrefix);
    return Configured(field, prefix + kAccount + "/" + unit);
}

// Here the default is application, underscore, placement, with no prefix key of its own; a
// configured field again replaces the entire text.
std::string Secondary(const char* field, const char* placement) {
    return Configured(field, std::string(kApplication) + "_" + placement);
}

} // namespace

std::string AdsIDS::bannerIDLeftTop() {
    return Primary("bannerIDLeftTop", "0000000001");
}
std::string AdsIDS::bannerIDRightTop() {
    return Primary("bannerIDRightTop", "0000000002");
}
std::string AdsIDS::bannerIDCenterTop() {
    return Primary("bannerIDCenterTop", "0000000003");
}
std::string AdsIDS::bigBannerID() {
    return Primary("bigBannerID", "0000000004");
}
std::string AdsIDS::nativeAdID() {
    return Primary("nativeAdID", "0000000005");
}
std::string AdsIDS::interstitialAdID() {
    return Primary("interstitialAdID", "0000000006");
}
std::string AdsIDS::rewardedAdID() {
    return Primary("rewardedAdID", "0000000007");
}

std::string AdsIDS::secondaryInterstitialAdID() {
    return Secondary("secondaryInterstitialAdID", "000000000000001");
}
std::string AdsIDS::secondaryBannerAdID() {
    return Secondary("secondaryBannerAdID", "000000000000002");
}
std::string AdsIDS::secondaryRewardedAdID() {
    return Secondary("secondaryRewardedAdID", "000000000000003");
}
std::string AdsIDS::secondaryNativeAdID() {
    return Secondary("secondaryNativeAdID", "000000000000004");
}

std::string AdsIDS::videoNetworkGameID() {
    return Configured("videoNetworkGameID", "0000000");
}

bool AdsIDS::isTesting() {
    // The comparison is exact: "True" or "1" is neither word, so it is logged and test mode stays
    // off. A configuration without the key yields "false" and logs nothing.
    const std::string text = Configured("isTesting", "false");
    if (text == "true") return true;
    if (text != "false")
        engine::LogWarning("ads.isTesting is '" + text + "', not true or false: reading false");
    return false;
}
