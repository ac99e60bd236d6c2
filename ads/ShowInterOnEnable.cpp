/*
 * Maps the chosen network to one interstitial request on the facade, and logs a warning for a
 * value outside the enum.
 */
#include "ads/ShowInterOnEnable.h"

#include "ads/IAdManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

#include <string>

void ShowInterOnEnable::OnEnabled() {
    IAdManager* facade = IAdManager::Instance();
    if (!facade) return;
    switch (AdNetwork) {
    case Networks::Primary:
        facade->ShowPrimaryInterstitial();
        return;
    case Networks::Secondary:
        facade->ShowSecondaryInterstitial();
        return;
    case Networks::VideoNetwork:
        facade->ShowVideoNetworkInterstitial();
        return;
    }
    // Each case above returns, so only an unlisted number gets here, such as a 3 set in scene
    // content.
    engine::LogWarning("ShowInterOnEnable on '" + Object().Name() + "': network " +
                       std::to_string(static_cast<int>(AdNetwork)) +
                       " is none of 0 to 2; no interstitial is asked for");
}
