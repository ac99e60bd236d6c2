// The replaced global operator new and delete behind HeapWindow: plain malloc and free, with a
// tally kept only while a window is open, so the other benchmarks pay one well-predicted branch.
#include "bench/HeapCounter.h"

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

struct Tally {
    bool counting = false;
    std::int64_t liveBytes = 0;
    std::int64_t liveBlocks = 0;
    std::int64_t requestedBytes = 0;
};

Tally tally;

std::int64_t AllocatorInUse() {
    const struct mallinfo2 info = ::mallinfo2();
    // Large blocks are mapped separately and missing from uordblks, so both totals are added.
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

void* Allocate(std::size_t size) {
    for (;;) {
        // malloc(0) may return null, which would look like exhaustion here, so an empty request
        // takes one byte.
        if (void* p = std::malloc(size == 0 ? 1 : size)) {
            if (tally.counting) {
                tally.liveBytes += static_cast<std::int64_t>(::malloc_usable_size(p));
                ++tally.liveBlocks;
                tally.requestedBytes += static_cast<std::int64_t>(size);
            }
            return p;
        }
        // A handler may free memory, after which the loop tries again, or leave by throwing. With
        // none installed the request fails at once.
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void Release(void* p) noexcept {
    if (!p) return;
    if (tally.counting) {
        // The size has to be read before the block is freed. A block taken before the window
        // opened is subtracted too, so the live figures can go negative.
        tally.liveBytes -= static_cast<std::int64_t>(::malloc_usable_size(p));
        --tally.liveBlocks;
    }
    std::free(p);
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
// The given size is ignored, so the tally subtracts usable bytes, the same measure Allocate added.
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}

namespace bench {

HeapWindow::HeapWindow() {
    // Cleared first so that nothing from an earlier window carries over; counting starts last,
    // once glibc's starting total is read.
    tally = Tally{};
    allocatorStart_ = AllocatorInUse();
    tally.counting = true;
}

HeapWindow::~HeapWindow() {
    if (open_) Stop();
}

HeapUse HeapWindow::Stop() {
    tally.counting = false;
    open_ = false;
    HeapUse use;
    use.liveBytes = tally.liveBytes;
    use.liveBlocks = tally.liveBlocks;
    use.requestedBytes = tally.requestedBytes;
    use.allocatorBytes = AllocatorInUse() - allocatorStart_;
    return use;
}

} // namespace bench
