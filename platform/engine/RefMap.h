// Used while copying a template: maps every object and component of the template to its copy,
// so refs that pointed inside the template point inside the copy. Refs to anything outside the
// template are left as they are.
#pragma once

#include "platform/engine/Ref.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

class RefMap {
public:
    void Add(HandleId original, Handled& copy) { pairs_.emplace_back(original, &copy); }
    void Seal() {
        std::sort(pairs_.begin(), pairs_.end(),
                  [](const auto& a, const auto& b) { return a.first.index < b.first.index; });
    }

    template <class T>
    void Remap(Ref<T>& ref) const {
        if (Handled* copy = Find(ref.id_)) ref.id_ = copy->Handle();
    }
    template <class T>
    void Remap(std::vector<Ref<T>>& refs) const {
        for (auto& ref : refs)
            Remap(ref);
    }

private:
    Handled* Find(HandleId id) const {
        if (!id) return nullptr;
        auto it = std::lower_bound(
            pairs_.begin(), pairs_.end(), id.index,
            [](const auto& p, std::uint32_t index) { return p.first.index < index; });
        return it != pairs_.end() && it->first == id ? it->second : nullptr;
    }
    std::vector<std::pair<HandleId, Handled*>> pairs_;
};

} // namespace engine
