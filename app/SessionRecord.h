// A played session written as a game script that replays it (docs/scripting.md): the start (the
// seed, the configuration, the stored entries), then every input in the order the game took it
// and the frames between, fixed ones as waits and others with their own lengths. Kept in memory
// while the game runs; written on demand, and kept beside the log whenever the game logs an error
// or a run fails, so a fault comes with its own reproduction.
#pragma once

#include "platform/engine/Configuration.h"
#include "platform/engine/Log.h"
#include "platform/engine/StoreFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class SessionRecord {
public:
    // Beside the log in the data folder: the record of a run that logged an error or failed.
    static constexpr std::string_view kErrorRecordName = "fps-missions.error-record.script";

    SessionRecord(std::uint64_t seed, const engine::Configuration& config,
                  const engine::StoreEntries& stored);
    SessionRecord(const SessionRecord&) = delete;
    SessionRecord& operator=(const SessionRecord&) = delete;

    // An input the game takes before the next frame, as a script line ("tap 640 360").
    void Input(std::string_view line);
    // A frame the game stepped, of `seconds`.
    void Frame(double seconds);
    // A comment at this point of the record ("# error: ...").
    void Note(std::string_view text);

    // The record so far.
    std::string Text() const;
    // Writes the record so far to `file`; false, with the reason in `error`, when it cannot.
    bool Save(const std::filesystem::path& file, std::string& error) const;

    // Where the record goes when the game logs an error or a run fails; empty: nowhere.
    void KeepOnErrorIn(std::filesystem::path file) { errorFile_ = std::move(file); }
    // A log sink that keeps the record at every error logged (from any thread; written by the
    // next frame or Finish on the thread that steps the game).
    std::unique_ptr<engine::LogSink> ErrorWatch();
    // The run failed (a script's check, the autoplay stuck): noted and kept like an error.
    void Failed(std::string_view why);
    // The run ends: the error record, if one is kept, rewritten with the whole session.
    void Finish();

    // A number as the script parser reads it back to the same value.
    static std::string Number(double value);

private:
    // The waits and frames not yet on a line, as lines.
    std::vector<std::string> WaitLines() const;
    void EndWaits();
    void AddLine(std::string line);
    std::string TextLocked() const;
    static bool WriteText(const std::filesystem::path& file, const std::string& text,
                          std::string& error);
    void WriteKeptRecord();

    mutable std::mutex mutex_; // error lines come from any thread
    std::vector<std::string> lines_;
    long long fixedFrames_ = 0;  // fixed frames stepped since the last line
    std::vector<double> frames_; // frames of other lengths since the last line
    std::filesystem::path errorFile_;
    bool errorPending_ = false;
    bool errorKept_ = false;
    long long framesSinceKept_ = 0;
};
