// The durable-write pieces shared by the store and loop benchmarks: the scratch folder they write
// under, and the bare durable write every store save is held against.
#pragma once

#include <filesystem>
#include <string>

namespace bench {

// The benchmarks' scratch root: FPS_BENCH_SCRATCH, else the build folder's bench/scratch.
std::filesystem::path ScratchRoot();
// A fresh, empty folder under the scratch root.
std::filesystem::path FreshFolder(const char* name);

// Writes `bytes` to `path` the plainest durable way: a temporary file opened, written, synced and
// closed, renamed over `path`, then the folder synced. Empty, or the step that failed.
std::string BareDurableWrite(const std::filesystem::path& path, const std::string& bytes);

} // namespace bench
