// A random billboard: its object's children take turns, one shown at a time, switched after a
// wait counted on real time on every immediate-mode GUI pass (so it goes on while paused, and
// the wait runs down once per pass). Knows the engine only.
#pragma once

#include "platform/engine/Component.h"

#include <cstdint>

class RandomActivation : public engine::ComponentOf<RandomActivation> {
public:
    float waitTime = 15;          // counted seconds between switches
    std::int32_t lastObject = 0;  // index of the child last shown
    float counter = 0;            // seconds counted since the last switch
    bool isShowFirstTime = false; // the first child has been shown

    RandomActivation() = default;

    void OnGuiPass(engine::GuiPass pass) override;

protected:
    enum class EmptyWait {
        KeepsCounting, // a child added later is switched in on the next pass
        StartsOver,    // the wait begins again each time it runs out without children
    };
    explicit RandomActivation(EmptyWait emptyWait) : emptyWait_(emptyWait) {}

private:
    void SwitchChild();

    EmptyWait emptyWait_ = EmptyWait::KeepsCounting;
};
