// Counts the heap a stretch of code leaves in use. The program replaces the global operator new
// and delete (HeapCounter.cpp); while a HeapWindow is open they tally usable bytes and blocks
// taken and given back, and the window also reads glibc's own totals (mallinfo2), which include
// the allocator's per-block headers.
#pragma once

#include <cstdint>

namespace bench {

struct HeapUse {
    std::int64_t liveBytes = 0;      // usable bytes taken minus given back, through operator new
    std::int64_t liveBlocks = 0;     // blocks taken minus given back, through operator new
    std::int64_t requestedBytes = 0; // bytes asked of operator new, transient blocks included
    std::int64_t allocatorBytes = 0; // change of glibc's in-use bytes (arena and mapped blocks)
};

// Single-threaded: only one window at a time, on the thread that runs the benchmarks.
class HeapWindow {
public:
    HeapWindow();
    ~HeapWindow();
    HeapWindow(const HeapWindow&) = delete;
    HeapWindow& operator=(const HeapWindow&) = delete;
    // Closes the window and returns what it saw.
    HeapUse Stop();

private:
    std::int64_t allocatorStart_ = 0;
    bool open_ = true;
};

} // namespace bench
