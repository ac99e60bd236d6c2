// What the UI knows across widgets: the currently selected element (the button being clicked,
// or the last one clicked), read by handlers that need to know which button called them.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace engine {

class UiState {
public:
    SceneObject* Selected() const { return selected_.Get(); }
    void SetSelected(SceneObject* object) { selected_ = object; }

private:
    Ref<SceneObject> selected_;
};

} // namespace engine
