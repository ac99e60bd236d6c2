// A stand-in screen for the view controllers' tests: follows the view protocol and marks on a
// timeline each time it is shown or hidden (not destroyed), under its object's name.
#pragma once

#include "platform/engine/SceneObject.h"
#include "screens/View.h"
#include "tests/support/Timeline.h"

namespace testing_support {

class RecordingView : public engine::ComponentOf<RecordingView, View> {
public:
    Timeline* timeline = nullptr;
    int timesShown = 0; // what a view does whenever shown runs this often

    void OnEnabled() override {
        ++timesShown;
        if (timeline) timeline->Mark("show " + Object().Name());
    }
    void OnDisabled() override {
        if (timeline && IsAlive()) timeline->Mark("hide " + Object().Name()); // not when destroyed
    }
};

} // namespace testing_support
