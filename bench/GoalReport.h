// The console report of a benchmark program with a closing table of its goals: each goal's figure
// beside its baseline from the same run, the ratio, and whether the goal was met. Figures use real
// time; a benchmark with repetitions counts by its median, one run in rounds by their median.
#pragma once

#include "bench/Goal.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class GoalReporter : public benchmark::ConsoleReporter {
public:
    GoalReporter(std::vector<Goal> goals, OutputOptions options)
        : ConsoleReporter(options), goals_(std::move(goals)) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::vector<Goal> goals_;
    std::map<std::string, std::vector<Run>> iterations_; // by name without the options
    std::map<std::string, Run> medians_;
};

} // namespace bench
