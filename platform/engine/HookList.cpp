/*
 * Each component stores its own index in the list under kind_, so adding and removing need no
 * search. Adding twice or removing an absent component does nothing.
 */
#include "platform/engine/HookList.h"

namespace engine {

void HookList::Add(Component& c) {
    if (c.slots_[kind_] != Component::kNoSlot) return;
    c.slots_[kind_] = static_cast<std::uint32_t>(items_.size());
    items_.push_back(&c);
}

void HookList::Remove(Component& c) {
    const std::uint32_t slot = c.slots_[kind_];
    if (slot == Component::kNoSlot) return;
    items_[slot] = nullptr;
    c.slots_[kind_] = Component::kNoSlot;
    ++holes_;
}

// Keeps the order and rewrites the stored indices: in [A, null, C], C moves from 2 to 1. Must not
// run during ForEach, whose count is fixed at the start.
void HookList::Compact() {
    if (holes_ == 0) return;
    std::size_t out = 0;
    for (Component* c : items_) {
        if (!c) continue;
        c->slots_[kind_] = static_cast<std::uint32_t>(out);
        items_[out++] = c;
    }
    items_.resize(out);
    holes_ = 0;
}

} // namespace engine
