// The pause menu, view pause of the gameplay scene: hides the map while shown and offers home,
// the same mission again and resume, each putting the game back on normal time. Knows the
// long-lived objects, the kit's player, the view controller and the loading road.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "screens/View.h"

#include <string_view>

class GamePause : public engine::ComponentOf<GamePause, View> {
public:
    engine::Ref<engine::SceneObject> map;

    // Whenever shown: the map goes; when asked to close, it comes back.
    void OnEnabled() override;
    void Close() override;

    void HomeBtn();
    void RestartBtn();
    void ResumeBtn();

    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;
};
