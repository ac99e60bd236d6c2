// Whether a full-screen ad of any simulated network covers the game, for the soak bot and the
// explorer: what is on screen decides what a player can tap.
#pragma once

#include "platform/ads/NetworkHost.h"
#include "platform/ads/PrimaryFullScreenAd.h"
#include "platform/ads/PrimaryRewardedVideo.h"
#include "platform/ads/SecondaryFullScreenAd.h"
#include "platform/ads/SecondaryRewardedVideo.h"

inline bool AdCoversTheGame() {
    adnet::NetworkHost* host = adnet::NetworkHost::Find();
    if (!host) return false;
    for (const auto& ad : host->Primary().FullScreenAds())
        if (ad.IsShowing()) return true;
    if (host->Primary().SharedRewardedVideo().IsShowing()) return true;
    for (const auto& ad : host->Secondary().FullScreenAds())
        if (ad.IsShowing()) return true;
    for (const auto& ad : host->Secondary().RewardedVideos())
        if (ad.IsShowing()) return true;
    return host->Video().ShowingPlacement().has_value();
}
