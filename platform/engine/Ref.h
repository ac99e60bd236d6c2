// Weak, generation-checked reference to a scene object or component. It never owns its target
// and reads as null once the target is destroyed. Copy remapping of template-internal refs goes
// through RefMap (RefMap.h, used by Engine::Copy).
#pragma once

#include "platform/engine/Handle.h"

#include <cassert>
#include <type_traits>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? target->Handle() : HandleId{}) {}
    Ref(T& target) : id_(target.Handle()) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.Id()) {}

    // Null when empty or when the target has been destroyed.
    T* Get() const { return static_cast<T*>(HandleTable::Resolve(id_)); }
    T* operator->() const {
        T* target = Get();
        assert(target && "dereferenced a Ref whose target is gone");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    HandleId Id() const { return id_; }
    // True when the ref was never set (as opposed to set and since destroyed).
    bool IsEmpty() const { return !id_; }
    void Reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }

private:
    template <class U>
    friend class Ref;
    friend class RefMap;
    HandleId id_;
};

} // namespace engine
