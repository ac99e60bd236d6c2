// Generation-checked identities for scene objects and components. A handle reads as gone the
// moment its target is destroyed, long before the memory is released at the end of the frame.
// Main thread only; background work never touches handles.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct HandleId {
    std::uint32_t index = 0; // 0 is the null handle
    std::uint32_t generation = 0;

    friend bool operator==(HandleId, HandleId) = default;
    explicit operator bool() const { return index != 0; }
};

class Handled;

// The one slot table behind every handle of the process.
class HandleTable {
public:
    static HandleId Allocate(Handled* target);
    // Marks the handle gone; later resolves return null and the slot is reused.
    static void Release(HandleId id);
    static Handled* Resolve(HandleId id) {
        auto& table = Slots();
        if (id.index == 0 || id.index >= table.size()) return nullptr;
        const Slot& slot = table[id.index];
        return slot.generation == id.generation ? slot.target : nullptr;
    }
    static std::size_t LiveCount();

private:
    struct Slot {
        Handled* target = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t nextFree = 0;
    };
    static std::vector<Slot>& Slots();
    static std::uint32_t& FreeHead();
    static std::size_t& Live();
};

// Base of everything a Ref can point at. Copying gives the copy an identity of its own.
class Handled {
public:
    Handled() : id_(HandleTable::Allocate(this)) {}
    Handled(const Handled&) : id_(HandleTable::Allocate(this)) {}
    Handled& operator=(const Handled&) { return *this; }
    ~Handled() { HandleTable::Release(id_); }

    HandleId Handle() const { return id_; }
    bool IsAlive() const { return HandleTable::Resolve(id_) == this; }

protected:
    // Called by the engine when destruction is requested; memory goes later.
    void ReleaseHandle() { HandleTable::Release(id_); }

private:
    HandleId id_;
};

} // namespace engine
