// The identifiers by which the three ad networks know this game's placements, and the video
// network's test-mode flag. They come from the game's configuration (keys "ads." + the field
// name), with placeholder defaults of the right forms; no real registration is built in.
// Depends on the engine's configuration only.
#pragma once

#include <string>

class AdsIDS {
public:
    // Primary network form: prefix (key ads.primaryPrefix), 16-digit account, "/", 10-digit unit.
    static std::string bannerIDLeftTop();
    static std::string bannerIDRightTop();
    static std::string bannerIDCenterTop();
    static std::string bigBannerID();
    static std::string nativeAdID();
    static std::string interstitialAdID();
    static std::string rewardedAdID();
    // Secondary network form: 15-digit application, "_", 15-digit placement.
    static std::string secondaryInterstitialAdID();
    static std::string secondaryBannerAdID();
    static std::string secondaryRewardedAdID();
    static std::string secondaryNativeAdID();
    // Video network: a 7-digit game number.
    static std::string videoNetworkGameID();
    // "true" or "false"; anything else is logged and reads false.
    static bool isTesting();
};
