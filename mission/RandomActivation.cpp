// Only the child last shown is hidden at a switch; the draw may pick it again. A child index
// left pointing past the children (some were removed) hides nothing.
#include "mission/RandomActivation.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <string>

void RandomActivation::OnGuiPass(engine::GuiPass /*pass*/) {
    const engine::SceneObject& self = Object();
    if (self.ChildCount() > 0 && !isShowFirstTime) {
        isShowFirstTime = true; // the first pass that finds children shows one at once
        SwitchChild();
        return;
    }
    counter += Host().Time().UnscaledDelta();
    if (!(counter > waitTime)) return;
    if (emptyWait_ == EmptyWait::StartsOver) counter = 0;
    if (self.ChildCount() == 0) return;
    counter = 0;
    SwitchChild();
}

void RandomActivation::SwitchChild() {
    engine::SceneObject& self = Object();
    const int count = static_cast<int>(self.ChildCount());
    if (lastObject >= 0 && lastObject < count) {
        self.Child(static_cast<std::size_t>(lastObject)).SetActive(false);
    } else {
        engine::LogWarning("RandomActivation on '" + self.Name() + "': child " +
                           std::to_string(lastObject) + " is not one of its " +
                           std::to_string(count) + "; none is hidden");
    }
    lastObject = Host().Rng().Range(0, count);
    self.Child(static_cast<std::size_t>(lastObject)).SetActive(true);
}
