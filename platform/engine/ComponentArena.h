// Where components live: blocks of equal size carved from large chunks in the order they are
// made, so the frame walk over a scene's components reads memory close together instead of
// hopping between objects, names and lists. Freed blocks are reused by the next component of
// the same size; chunks stay for the life of the process. Main thread only, as components are.
// Under the address sanitizer every component gets a heap block of its own, so a stale pointer
// to a destroyed one is still caught.
#pragma once

#include <cstddef>

namespace engine {

class ComponentArena {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size);
};

} // namespace engine
