// The analytics service: one per process, as the hosted services it stands for are. Events are
// kept on the device as JSON lines (time and name) in the data folder, the newest of them within
// a cap; crash reporting records an uncaught termination in the same folder. The application key
// is held in memory only and never written to the log or to a file. Main thread, but for the
// crash record.
#pragma once

#include "platform/analytics/StartOptions.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace analytics {

class Service {
public:
    static constexpr const char* kEventsFileName = "analytics-events.jsonl";
    static constexpr const char* kCrashFileName = "analytics-crashes.jsonl";
    // Years of play at a few events a mission; past it the oldest events go, down to half.
    static constexpr std::uintmax_t kMaxEventsFileBytes = 1024 * 1024;

    // Starts with the running engine's data folder; a later start replaces the settings.
    static void Start(const StartOptions& options, std::string applicationKey);
    // Records the event, without parameters; before a start it is dropped with a log line. A
    // file past the cap keeps its newest whole lines, and that is told once per start.
    static void LogEvent(std::string_view name);
    // Ends the service and gives the termination handler back (tests; the game never stops).
    static void Stop();

    static bool IsStarted();
    // Where events go; empty when there is no data folder and nothing is written.
    static std::filesystem::path EventsFile();

private:
    struct State;
    static State& Current();
    [[noreturn]] static void OnTerminate();
};

} // namespace analytics
