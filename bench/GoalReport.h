// The console report of fps-bench with a closing table of the goals: each goal's figure beside
// its baseline from the same run, the ratio, and whether the goal was met. Figures use real
// time; a benchmark with repetitions counts by its median.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class GoalReporter : public benchmark::ConsoleReporter {
public:
    using benchmark::ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::map<std::string, std::vector<Run>> iterations_; // by name without the options
    std::map<std::string, Run> medians_;
};

} // namespace bench
