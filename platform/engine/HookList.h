// The components that asked for one kind of per-frame hook, in the order they started.
// Removal leaves a hole that is closed at the end of the frame, so a hook may remove any
// component, itself included, while the list is being walked.
#pragma once

#include "platform/engine/Component.h"

#include <cstddef>
#include <vector>

namespace engine {

class HookList {
public:
    explicit HookList(int kind) : kind_(kind) {}
    void Add(Component& c);
    void Remove(Component& c);
    template <class F>
    void ForEach(F&& f) {
        const std::size_t count = items_.size(); // joiners wait for the next frame
        for (std::size_t i = 0; i < count; ++i)
            if (Component* c = items_[i]) f(*c);
    }
    void Compact();
    std::size_t Size() const { return items_.size() - holes_; }

private:
    int kind_;
    std::vector<Component*> items_;
    std::size_t holes_ = 0;
};

} // namespace engine
