/*
 * Writes analytics events and crash records as JSON lines under the data folder. Start stores the
 * settings, takes the folder from the running engine and installs or removes the termination
 * handler; LogEvent then appends a record and trims the file when it has grown too large.
 * OnTerminate appends the crash record and passes control to the handler that was there before.
 * They all share one static State, which Stop resets, so Start has to come before the first event.
 */
#include "platform/analytics/Service.h"

#include "platform/engine/Engine.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <fstream>
#include <utility>

namespace analytics {

namespace {

// Milliseconds are split into whole seconds for the calendar fields and a remainder for the
// fraction: 1500 ms after the epoch gives 1970-01-01T00:00:01.500Z. tm_year counts from 1900 and
// tm_mon from 0, hence the additions.
std::string UtcTimeText() {
    using namespace std::chrono;
    const auto millis = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[80]; // room for any int the format could see
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis % 1000));
    return text;
}

// One record stays one line, because the compact dump has no line breaks and JSON escapes those
// inside a name.
bool AppendLine(const std::filesystem::path& file, const nlohmann::json& record) {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    // Bad UTF-8 in a name is replaced, never thrown: a crash record must not throw again.
    out << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushed before the stream is tested, so that a write that fails only when the buffer empties
    // is reported too.
    out.flush();
    return static_cast<bool>(out);
}

// Keeps the newest whole lines of `file` within `keep` bytes, through a temporary file and a
// rename, so a failure leaves the file as it was. Empty, or what went wrong.
std::string KeepNewestLines(const std::filesystem::path& file, std::uintmax_t keep) {
    std::error_code failure;
    const std::uintmax_t size = std::filesystem::file_size(file, failure);
    if (failure) return failure.message();
    if (size <= keep) return {};
    std::ifstream in(file, std::ios::binary);
    // One byte more than kept: whether the cut falls just after a line's end.
    std::string tail(static_cast<std::size_t>(keep) + 1, '\0');
    // The early return for size <= keep ensures this offset is not negative. For 100 bytes and a
    // keep of 40 it is 59, and the read takes bytes 59 to 99.
    in.seekg(static_cast<std::streamoff>(size - keep - 1));
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    if (!in) return "cannot read it";
    // Everything up to the first line end goes, as it is normally the rest of a cut line. If the
    // extra byte is itself the line end, all `keep` bytes after it survive; with no line end at
    // all, nothing is kept.
    const std::size_t firstLine = tail.find('\n');
    tail.erase(0, firstLine == std::string::npos ? tail.size() : firstLine + 1);
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
        out.flush();
        if (!out) {
            std::filesystem::remove(temporary, failure);
            return "cannot write " + temporary.string();
        }
    }
    std::filesystem::rename(temporary, file, failure);
    if (failure) {
        std::filesystem::remove(temporary, failure);
        return "cannot replace it";
    }
    return {};
}

std::string ReasonOfTermination() {
    // In a termination handler this is the exception nobody caught. Rethrowing it inside a try is
    // the way to reach its type and message; it is null when terminate was called without one.
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            return std::string("uncaught exception: ") + e.what();
        } catch (...) {
            return "uncaught exception of an unknown type";
        }
    }
    return "terminated without an exception";
}

} // namespace

struct Service::State {
    bool started = false;
    StartOptions options;
    std::string applicationKey; // names the game to the service; never shown
    std::filesystem::path folder;
    // The handler that was in place before ours; Stop and a start without crash reporting put it
    // back.
    std::terminate_handler previous = nullptr;
    bool handlerInstalled = false;
    bool trimTold = false; // the cap is told once per start, not at every event past it

    // The service's own diagnostics, as its logging settings allow.
    void Say(LogLevel level, const std::string& text) const {
        // Relies on LogLevel being declared from least to most severe. With the default Warning,
        // Verbose and Info are dropped while Warning and Error pass.
        if (!options.logging || level < options.logLevel) return;
        switch (level) {
        case LogLevel::Verbose:
        case LogLevel::Info:
            engine::LogInfo(text);
            break;
        case LogLevel::Warning:
            engine::LogWarning(text);
            break;
        case LogLevel::Error:
            engine::LogError(text);
            break;
        }
    }
};

Service::State& Service::Current() {
    static State state;
    return state;
}

void Service::Start(const StartOptions& options, std::string applicationKey) {
    State& state = Current();
    state.options = options;
    state.applicationKey = std::move(applicationKey);
    engine::Engine* running = engine::Engine::CurrentOrNull();
    // Fixed at the start: without a running engine the path is empty, and the service counts as
    // started but writes nothing until a later start finds a folder.
    state.folder = running ? running->App().DataFolder() : std::filesystem::path();
    state.started = true;
    state.trimTold = false;
    // Installed only once. A second set_terminate would return OnTerminate itself as the previous
    // handler, and a crash would then call it over and over.
    if (options.crashReporting && !state.handlerInstalled) {
        state.previous = std::set_terminate(&Service::OnTerminate);
        state.handlerInstalled = true;
    } else if (!options.crashReporting && state.handlerInstalled) {
        std::set_terminate(state.previous);
        state.handlerInstalled = false;
    }
    state.Say(LogLevel::Info, options.crashReporting ? "Analytics: started, crash reporting on"
                                                     : "Analytics: started");
    // Lost data is always told, whatever the logging settings.
    if (state.applicationKey.empty())
        engine::LogWarning("Analytics: started without an application key");
    if (state.folder.empty())
        engine::LogWarning("Analytics: no data folder, so events and crashes are not written");
}

void Service::LogEvent(std::string_view name) {
    State& state = Current();
    if (!state.started) {
        engine::LogWarning("Analytics: event " + std::string(name) +
                           " dropped: the service was not started");
        return;
    }
    state.Say(LogLevel::Verbose, "Analytics: event " + std::string(name));
    if (state.folder.empty()) return;
    const std::filesystem::path file = state.folder / kEventsFileName;
    if (!AppendLine(file, {{"time", UtcTimeText()}, {"event", name}})) {
        engine::LogWarning("Analytics: could not write to " + file.string());
        return;
    }
    std::error_code failure;
    // On failure file_size returns the largest possible value, which passes the size test, so the
    // error code is checked as well.
    if (std::filesystem::file_size(file, failure) <= kMaxEventsFileBytes || failure) return;
    // Cutting to half, 524288 of 1048576 bytes, leaves room for many events before the file has to
    // be rewritten again.
    const std::string problem = KeepNewestLines(file, kMaxEventsFileBytes / 2);
    // Only the message is limited to once per start; the trimming above still runs each time the
    // cap is passed.
    if (std::exchange(state.trimTold, true)) return;
    if (problem.empty()) {
        engine::LogWarning("Analytics: " + file.string() + " passed " +
                           std::to_string(kMaxEventsFileBytes) +
                           " bytes; the oldest events were dropped");
    } else {
        engine::LogWarning("Analytics: " + file.string() + " passed " +
                           std::to_string(kMaxEventsFileBytes) +
                           " bytes and could not be cut: " + problem);
    }
}

void Service::Stop() {
    State& state = Current();
    // Must come before the reset below, which forgets the previous handler.
    if (state.handlerInstalled) std::set_terminate(state.previous);
    state = State{};
}

bool Service::IsStarted() {
    return Current().started;
}

std::filesystem::path Service::EventsFile() {
    const State& state = Current();
    return state.folder.empty() ? std::filesystem::path() : state.folder / kEventsFileName;
}

void Service::OnTerminate() {
    // Runs on whichever thread terminated, and reads the state without locking.
    const State& state = Current();
    if (!state.folder.empty())
        AppendLine(state.folder / kCrashFileName,
                   {{"time", UtcTimeText()}, {"crash", ReasonOfTermination()}});
    if (state.previous) state.previous();
    // Reached when there was no previous handler or it returned; a termination handler must not
    // return.
    std::abort();
}

} // namespace analytics
