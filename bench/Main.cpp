// Entry point of fps-bench: registers the benchmarks in a fixed order (memory first, while the
// process is fresh), runs them with the goal reporter and ends with the goal table. Needs no
// display; the window's figures are fps-render-bench's.
#include "bench/Bench.h"
#include "bench/GoalReport.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <vector>

namespace {

using bench::Goal;

// Runs the benchmark groups in one process and hands their results to a reporter built from this
// table. A row names a measured benchmark and the one it is held against by registered name, so
// renaming either in its Register function means changing it here too. The number after the last
// slash is the argument given at registration: Arg(10000) on Memory/EngineObjects yields
// Memory/EngineObjects/10000. The last row names one benchmark twice because saves_ms and bare_ms
// are counters of the same run.
const std::vector<Goal> kEngineGoals = {
    {"frame, 10,000 objects, per component", "Frame/EngineFrame/10000",
     "Frame/BareVirtualLoop/10000", Goal::Figure::NsPerItem, nullptr, Goal::Limit::RatioAtMost, 1.5,
     "ns", 1, nullptr},
    {"frame, 100,000 objects, per component", "Frame/EngineFrame/100000",
     "Frame/BareVirtualLoop/100000", Goal::Figure::NsPerItem, nullptr, Goal::Limit::RatioAtMost,
     1.5, "ns", 1, nullptr},
    {"frame with 10,000 pending waits", "Routines/PendingWaitsFrame/10000",
     "Routines/PendingWaitsFrame/0", Goal::Figure::NsPerIteration, nullptr,
     Goal::Limit::RatioAtMost, 1.5, "ns", 1, nullptr},
    {"resume of a due wait", "Routines/ResumeDue/1000", "Routines/BareTimerResume/1000",
     Goal::Figure::NsPerItem, nullptr, Goal::Limit::RatioAtMost, 1.5, "ns", 1, nullptr},
    {"template copy (4 objects)", "Copy/EngineCopy/10000", "Copy/BareTreeCopy/10000",
     Goal::Figure::NsPerItem, nullptr, Goal::Limit::RatioAtMost, 1.5, "ns", 1, nullptr},
    {"store GetInt, 30 entries", "Store/GetInt", "Store/BareHashMapGet", Goal::Figure::NsPerItem,
     nullptr, Goal::Limit::RatioAtMost, 1.5, "ns", 1, nullptr},
    {"durable save, 30 entries (median)", "Store/DurableSave", "Store/BareDurableWrite",
     Goal::Figure::NsPerIteration, nullptr, Goal::Limit::RatioAtMost, 1.3, "us", 1000, nullptr},
    {"heap per object, 10,000 objects", "Memory/EngineObjects/10000", "Memory/BareObjects/10000",
     Goal::Figure::Counter, "heap_bytes_per_object", Goal::Limit::AtMost, 400, "B", 1, nullptr},
    {"whole loop's durable saves (median)", "Loop/DurableScriptToMissionThree",
     "Loop/DurableScriptToMissionThree", Goal::Figure::Counter, "saves_ms",
     Goal::Limit::RatioAtMost, 1.2, "ms", 1, "bare_ms"},
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken the flags it knows out of argv, so whatever remains is a
    // mistake and ends the program before the scratch folder is created.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::DescribeStoreFolder();
    // Benchmarks run in the order they are registered. Were the frame group ahead of this one, its
    // objects would grow the process-wide handle table first and the heap figure would miss that
    // growth.
    bench::RegisterMemoryBenchmarks();
    bench::RegisterFrameBenchmarks();
    bench::RegisterRoutineBenchmarks();
    bench::RegisterCopyBenchmarks();
    bench::RegisterStoreBenchmarks();
    bench::RegisterLoopBenchmarks();

    // Colour codes are written only to a terminal, so output redirected to a file or pipe stays
    // plain text.
    bench::GoalReporter reporter(kEngineGoals, ::isatty(STDOUT_FILENO)
                                                   ? benchmark::ConsoleReporter::OO_ColorTabular
                                                   : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
