// The goal table at the end of a run: each goal's figure and baseline read from the runs kept on
// the way, the ratio, the limit and the verdict.
#include "bench/GoalReport.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>

namespace bench {

namespace {

using Figure = Goal::Figure;
using Limit = Goal::Limit;

// Joins function name and arguments: "Copy/EngineCopy" with "10000" gives "Copy/EngineCopy/10000".
// Goals must name their benchmarks in this form, without suffixes such as "/real_time".
std::string KeyOf(const benchmark::BenchmarkReporter::Run& run) {
    const auto& name = run.run_name;
    return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
}

double NanosPerUnit(benchmark::TimeUnit unit) {
    switch (unit) {
    case benchmark::kNanosecond:
        return 1;
    case benchmark::kMicrosecond:
        return 1e3;
    case benchmark::kMillisecond:
        return 1e6;
    case benchmark::kSecond:
        return 1e9;
    }
    return 1;
}

std::optional<double> Read(const benchmark::BenchmarkReporter::Run& run, const Goal& goal,
                           const char* counter) {
    // The library gives the time in the run's own unit, so 2.5 in a millisecond run becomes
    // 2,500,000 ns.
    const double nanos = run.GetAdjustedRealTime() * NanosPerUnit(run.time_unit);
    switch (goal.figure) {
    case Figure::NsPerIteration:
        return nanos;
    case Figure::NsPerItem: {
        const auto it = run.counters.find("time_per_item");
        if (it == run.counters.end()) return std::nullopt;
        // The counter is in seconds: 4.5e-9 becomes 4.5 ns.
        return it->second.value * 1e9;
    }
    case Figure::Counter: {
        // `counter` must not be null for this figure, since the lookup builds a string from it.
        const auto it = run.counters.find(counter);
        if (it == run.counters.end()) return std::nullopt;
        return it->second.value;
    }
    }
    return std::nullopt;
}

// Also formats plain counter values, despite the parameter's name. With scale 1000 and unit "us",
// 45678 prints as "45.68 us" and 1234567 as "1235 us".
std::string Format(std::optional<double> nanos, const Goal& goal) {
    if (!nanos) return "not run";
    char text[64];
    const double value = *nanos / goal.scale;
    std::snprintf(text, sizeof text, value < 100 ? "%.2f %s" : "%.0f %s", value, goal.unit);
    return text;
}

} // namespace

void GoalReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // Failed runs stay out of the goal figures but are still printed by the base class below.
        // Aggregates other than the median are left out of the figures too.
        if (run.error_occurred) continue;
        if (run.run_type == Run::RT_Iteration) {
            iterations_[KeyOf(run)].push_back(run);
        } else if (run.aggregate_name == "median") {
            medians_.insert_or_assign(KeyOf(run), run);
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

void GoalReporter::Finalize() {
    ConsoleReporter::Finalize();
    auto figure = [&](const char* name, const Goal& goal,
                      const char* counter) -> std::optional<double> {
        // The library's own median wins. Without one, the median is taken here over the kept runs
        // that have the figure: 3, 5, 8 and 10 give (5 + 8) / 2 = 6.5.
        if (auto it = medians_.find(name); it != medians_.end())
            return Read(it->second, goal, counter);
        const auto it = iterations_.find(name);
        if (it == iterations_.end()) return std::nullopt;
        std::vector<double> values;
        for (const Run& run : it->second)
            if (auto value = Read(run, goal, counter)) values.push_back(*value);
        if (values.empty()) return std::nullopt;
        std::sort(values.begin(), values.end());
        const std::size_t mid = values.size() / 2;
        return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
    };

    std::ostream& out = GetOutputStream();
    char line[256];
    std::snprintf(line, sizeof line, "\n%-36s %-14s %-14s %-8s %-12s %s\n", "goal", "measured",
                  "baseline", "ratio", "limit", "verdict");
    out << line;
    for (const Goal& goal : goals_) {
        const auto measured = figure(goal.measured, goal, goal.counter);
        const auto baseline =
            figure(goal.baseline, goal, goal.baselineCounter ? goal.baselineCounter : goal.counter);
        char ratio[32] = "-";
        // The ratio stays "-" when either side was not run or the baseline is not above zero.
        if (measured && baseline && *baseline > 0)
            std::snprintf(ratio, sizeof ratio, "%.2fx", *measured / *baseline);
        char limit[32];
        // A ratio bound is a bare factor, while an AtMost bound is in the figure's raw unit and is
        // scaled for display: 5000 with scale 1000 shows as "<= 5 us".
        if (goal.limit == Limit::RatioAtMost) {
            std::snprintf(limit, sizeof limit, "<= %.1fx", goal.bound);
        } else {
            std::snprintf(limit, sizeof limit, "<= %g %s", goal.bound / goal.scale, goal.unit);
        }
        const char* verdict = "not run";
        // A goal on the figure itself gets a verdict without a baseline; a ratio goal needs both.
        // Unscaled values are compared, so 12 over 8 is 1.5 and meets a bound of 2.
        if (measured && (goal.limit == Limit::AtMost || baseline)) {
            const double value = goal.limit == Limit::AtMost ? *measured : *measured / *baseline;
            verdict = value <= goal.bound ? "met" : "MISSED";
        }
        std::snprintf(line, sizeof line, "%-36s %-14s %-14s %-8s %-12s %s\n", goal.what,
                      Format(measured, goal).c_str(), Format(baseline, goal).c_str(), ratio, limit,
                      verdict);
        out << line;
    }
    out.flush();
}

} // namespace bench
