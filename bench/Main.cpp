// Entry point of fps-bench: registers the benchmarks in a fixed order (memory first, while the
// process is fresh), runs them with the goal reporter and ends with the goal table.
#include "bench/Bench.h"
#include "bench/GoalReport.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::DescribeStoreFolder();
    bench::RegisterMemoryBenchmarks();
    bench::RegisterFrameBenchmarks();
    bench::RegisterRoutineBenchmarks();
    bench::RegisterCopyBenchmarks();
    bench::RegisterStoreBenchmarks();
    bench::RegisterLoopBenchmarks();

    bench::GoalReporter reporter(::isatty(STDOUT_FILENO)
                                     ? benchmark::ConsoleReporter::OO_ColorTabular
                                     : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
