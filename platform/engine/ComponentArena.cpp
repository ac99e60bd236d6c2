/*
 * Hands out memory by rounding each request up to a multiple of the grain, which picks one free
 * list and one chunk to carve from. Allocate takes the most recently freed block of that class
 * first, then the next unused piece. Free finds the class again from the size alone, as blocks
 * carry no header, so it must be given the size that was allocated.
 */
#include "platform/engine/ComponentArena.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define FPS_COMPONENT_ARENA 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FPS_COMPONENT_ARENA 0
#endif
#endif
#ifndef FPS_COMPONENT_ARENA
#define FPS_COMPONENT_ARENA 1
#endif

namespace engine {

namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kLargest = 512; // larger components go to the heap
constexpr std::size_t kChunkBytes = std::size_t{64} << 10;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* next = nullptr; // the unused rest of the newest chunk
    char* end = nullptr;
};

struct Arena {
    std::array<SizeClass, kLargest / kGrain + 1> classes;
    std::vector<std::unique_ptr<char[]>> chunks;

    void* Allocate(std::size_t blockSize) {
        SizeClass& c = classes[blockSize / kGrain];
        if (c.free) {
            FreeBlock* block = c.free;
            c.free = block->next;
            return block;
        }
        if (static_cast<std::size_t>(c.end - c.next) < blockSize) {
            // Trimmed to a whole number of blocks, so a used-up chunk leaves nothing over: for
            // 48-byte blocks 65536 - 16 = 65520, or 1365 blocks.
            const std::size_t bytes = kChunkBytes - kChunkBytes % blockSize;
            chunks.push_back(std::make_unique<char[]>(bytes));
            c.next = chunks.back().get();
            c.end = c.next + bytes;
        }
        void* block = c.next;
        c.next += blockSize;
        return block;
    }

    void Free(void* block, std::size_t blockSize) {
        SizeClass& c = classes[blockSize / kGrain];
        // The link is written into the freed block itself, so the list needs no memory of its own.
        c.free = new (block) FreeBlock{c.free};
    }
};

// Never destroyed: components of static objects may be freed after it would have been.
Arena& TheArena() {
    static Arena* arena = new Arena;
    return *arena;
}

std::size_t BlockSize(std::size_t size) {
    return (size + kGrain - 1) / kGrain * kGrain;
}

} // namespace

void* ComponentArena::Allocate(std::size_t size) {
    if (!FPS_COMPONENT_ARENA || size > kLargest) return ::operator new(size);
    return TheArena().Allocate(BlockSize(size));
}

void ComponentArena::Free(void* block, std::size_t size) {
    if (!block) return;
    // Has to be the same test as in Allocate, or a heap block would end up in a free list.
    if (!FPS_COMPONENT_ARENA || size > kLargest) {
        ::operator delete(block);
        return;
    }
    TheArena().Free(block, BlockSize(size));
}

} // namespace engine
