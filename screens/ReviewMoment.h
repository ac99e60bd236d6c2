// When the rating card may be asked for: the main menu shown after the player has completed a
// mission, with none of its panels open; never at a first launch and never over a mission,
// which runs in another scene. Shows the review object then and hides it with the menu; how
// often a card really appears is the store's own quota. Knows the progress record only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <vector>

class ReviewMoment : public engine::ComponentOf<ReviewMoment> {
public:
    engine::Ref<engine::SceneObject> review;              // carries the in-app review, hidden
    std::vector<engine::Ref<engine::SceneObject>> panels; // the menu's own dialogs

    void OnEnabled() override;
    void OnDisabled() override;
};
