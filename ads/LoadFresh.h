// How a keeper of the secondary network loads: a fresh ad for its placement replaces the one it
// holds, registered with the keeper's object so that it reports only while that object exists,
// subscribed and loaded; after a close the spent ad is disposed and a fresh one loads at once.
#pragma once

#include "platform/engine/SceneObject.h"

#include <optional>
#include <string>
#include <utility>

namespace ads {

// The ad held before is not disposed here: its late reports still reach the keeper.
template <class Ad, class Subscribe>
void LoadFresh(std::optional<Ad>& held, std::string placementId, engine::SceneObject& host,
               Subscribe subscribe) {
    held.emplace(std::move(placementId));
    held->RegisterWith(host);
    subscribe(*held);
    held->Load();
}

// A close spends the ad: without one held there is nothing to load again.
template <class Ad, class LoadAgain>
void DisposeAndLoadAgain(std::optional<Ad>& held, LoadAgain loadAgain) {
    if (!held) return;
    held->Dispose();
    loadAgain();
}

} // namespace ads
