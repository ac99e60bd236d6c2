// The goal table at the end of a run: which benchmark measures each goal, its baseline, the
// figure each is read as, and the limit.
#include "bench/GoalReport.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>

namespace bench {

namespace {

enum class Figure {
    NsPerItem,      // time_per_item: real time of an iteration over its items
    NsPerIteration, // real time of an iteration
    Counter,        // a user counter, as is
};

enum class Limit {
    AtMost,      // the figure itself
    RatioAtMost, // the figure over the baseline's
};

struct Goal {
    const char* what;
    const char* measured;
    const char* baseline;
    Figure figure;
    const char* counter; // for Figure::Counter
    Limit limit;
    double bound;
    const char* unit;
    double scale; // figure in `unit` = figure / scale
};

constexpr Goal kGoals[] = {
    {"frame update, per component", "Frame/EngineFrame/10000", "Frame/BareVirtualLoop/10000",
     Figure::NsPerItem, nullptr, Limit::RatioAtMost, 2.0, "ns", 1},
    {"frame with 10,000 pending waits", "Routines/PendingWaitsFrame/10000",
     "Routines/PendingWaitsFrame/0", Figure::NsPerIteration, nullptr, Limit::AtMost, 5000, "ns", 1},
    {"resume of a due wait", "Routines/ResumeDue/1000", "Routines/BareTimerResume/1000",
     Figure::NsPerItem, nullptr, Limit::AtMost, 300, "ns", 1},
    {"template copy (4 objects)", "Copy/EngineCopy/10000", "Copy/BareTreeCopy/10000",
     Figure::NsPerItem, nullptr, Limit::AtMost, 2000, "ns", 1},
    {"store GetInt, 30 entries", "Store/GetInt", "Store/BareHashMapGet", Figure::NsPerItem, nullptr,
     Limit::AtMost, 25, "ns", 1},
    {"durable save, 30 entries (median)", "Store/DurableSave", "Store/BareDurableWrite",
     Figure::NsPerIteration, nullptr, Limit::RatioAtMost, 1.3, "us", 1000},
    {"heap per object, 10,000 objects", "Memory/EngineObjects/10000", "Memory/BareObjects/10000",
     Figure::Counter, "heap_bytes_per_object", Limit::AtMost, 400, "B", 1},
    {"script start-up to mission 3 won", "Loop/ScriptToMissionThree", "Loop/BareFrames/1920",
     Figure::NsPerIteration, nullptr, Limit::AtMost, 1e9, "ms", 1e6},
};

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

std::optional<double> Read(const benchmark::BenchmarkReporter::Run& run, const Goal& goal) {
    const double nanos = run.GetAdjustedRealTime() * NanosPerUnit(run.time_unit);
    switch (goal.figure) {
    case Figure::NsPerIteration:
        return nanos;
    case Figure::NsPerItem: {
        const auto it = run.counters.find("time_per_item");
        if (it == run.counters.end()) return std::nullopt;
        return it->second.value * 1e9;
    }
    case Figure::Counter: {
        const auto it = run.counters.find(goal.counter);
        if (it == run.counters.end()) return std::nullopt;
        return it->second.value;
    }
    }
    return std::nullopt;
}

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
    auto figure = [&](const char* name, const Goal& goal) -> std::optional<double> {
        if (auto it = medians_.find(name); it != medians_.end()) return Read(it->second, goal);
        const auto it = iterations_.find(name);
        if (it == iterations_.end()) return std::nullopt;
        std::vector<double> values;
        for (const Run& run : it->second)
            if (auto value = Read(run, goal)) values.push_back(*value);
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
    for (const Goal& goal : kGoals) {
        const auto measured = figure(goal.measured, goal);
        const auto baseline = figure(goal.baseline, goal);
        char ratio[32] = "-";
        if (measured && baseline && *baseline > 0)
            std::snprintf(ratio, sizeof ratio, "%.2fx", *measured / *baseline);
        char limit[32];
        if (goal.limit == Limit::RatioAtMost) {
            std::snprintf(limit, sizeof limit, "<= %.1fx", goal.bound);
        } else {
            std::snprintf(limit, sizeof limit, "<= %g %s", goal.bound / goal.scale, goal.unit);
        }
        const char* verdict = "not run";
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
