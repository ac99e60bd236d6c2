// The level-selection screen, view LevelSelection of the menu scene's controller: one button per
// mission, unlocked up to the highest mission reached, a marker on the current mission, and the
// way on to the weapons or back to the main menu. It stores only the chosen mission number.
// Knows the long-lived objects, the controller's view identifiers and the engine; no other view.
#pragma once

#include "platform/engine/ButtonWidget.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "screens/View.h"

#include <cstddef>
#include <string_view>
#include <vector>

class LevelSelection : public engine::ComponentOf<LevelSelection, View> {
public:
    // Its children are the mission buttons in order, each named by its mission number, with
    // sub-objects 0 the label, 1 the lock icon and 2 the selection marker.
    engine::Ref<engine::SceneObject> levelHolder;
    std::vector<engine::Ref<engine::ButtonWidget>> levels; // index i: mission i + 1
    int levelNumber = 0;                                   // of the last clicked button

    // Whenever shown: rebuilds levels from levelHolder, labels the buttons, runs setLevels.
    void OnEnabled() override;

    // Unlocks missions 1 to HighLevel and shows the current mission's marker; never locks.
    void setLevels();
    // The clicked button's mission becomes the current one.
    void OnLevelClick();
    void LoadNextLevel();
    void BackBtn();

    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;

private:
    // Sub-object `part` of the button of mission index + 1; null (logged) when there is none.
    engine::SceneObject* PartOf(std::size_t index, std::size_t part) const;
    void ShowMarker(int mission, bool shown) const;
};
