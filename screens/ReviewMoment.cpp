#include "screens/ReviewMoment.h"

#include "state/GameController.h"

void ReviewMoment::OnEnabled() {
    engine::SceneObject* object = review.Get();
    if (!object) return;
    GameController* game = GameController::Instance();
    // A completed mission unlocks the next, so the highest unlocked is above the first.
    if (!game || game->GetGameData().HighLevel() < 2) return;
    for (const auto& panel : panels)
        if (panel && panel->ActiveSelf()) return;
    object->SetActive(true);
}

void ReviewMoment::OnDisabled() {
    if (engine::SceneObject* object = review.Get()) object->SetActive(false);
}
