/*
 * Hands out and takes back slots of one process-wide table. A handle pairs a slot index with the
 * slot's generation at that time, so it stops matching once the slot is released. Released slots
 * are chained through nextFree and reused before the table grows.
 */
#include "platform/engine/Handle.h"

#include <cassert>

namespace engine {

std::vector<HandleTable::Slot>& HandleTable::Slots() {
    static std::vector<Slot> slots(1); // slot 0 stays null
    return slots;
}

// 0 means the chain is empty, which works because slot 0 is never handed out.
std::uint32_t& HandleTable::FreeHead() {
    static std::uint32_t head = 0;
    return head;
}

std::size_t& HandleTable::Live() {
    static std::size_t live = 0;
    return live;
}

HandleId HandleTable::Allocate(Handled* target) {
    auto& slots = Slots();
    std::uint32_t index = FreeHead();
    if (index != 0) {
        FreeHead() = slots[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].target = target;
    ++Live();
    return HandleId{index, slots[index].generation};
}

void HandleTable::Release(HandleId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return;
    Slot& slot = slots[id.index];
    // Makes a second release harmless, as when ReleaseHandle is followed by the destructor.
    if (slot.generation != id.generation) return; // already released
    slot.target = nullptr;
    // Releasing {5, 1} moves slot 5 to generation 2; its next user gets {5, 2}, and the old handle
    // resolves to null.
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1; // never hand out generation 0 again
    slot.nextFree = FreeHead();
    FreeHead() = id.index;
    assert(Live() > 0 && "handle released more often than allocated");
    --Live();
}

std::size_t HandleTable::LiveCount() {
    return Live();
}

} // namespace engine
