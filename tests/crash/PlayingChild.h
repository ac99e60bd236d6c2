// The crash test's side of one child run: starts the child program on the data folder with its
// stdout on a pipe, reads its save reports as they come, kills it with SIGKILL and reads what
// was already sent. Knows processes and the report format, nothing of the game.
#pragma once

#include "tests/crash/SaveReport.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

class PlayingChild {
public:
    using Clock = std::chrono::steady_clock;

    struct Start {
        std::filesystem::path program;
        std::filesystem::path dataFolder;
        std::filesystem::path errorFile; // the child's stderr
        std::uint64_t seed = 1;
        double speed = 0;
        std::string emulator; // empty: the program runs itself
    };

    // Throws std::runtime_error when the child cannot be started.
    explicit PlayingChild(const Start& start);
    // Kills and reaps the child if the test ends early.
    ~PlayingChild();
    PlayingChild(const PlayingChild&) = delete;
    PlayingChild& operator=(const PlayingChild&) = delete;

    Clock::time_point Started() const { return started_; }
    // Reads reports until `deadline` or, when given, until that many write reports came. False
    // when the child closed its end first (it ended by itself).
    bool ReadUntil(Clock::time_point deadline, std::optional<std::size_t> writes = {});
    // SIGKILL, then the reports it had sent before dying; returns its wait status.
    int Kill();

    const std::vector<SaveReport>& Reports() const { return reports_; }
    std::size_t Writes() const { return writes_; }

private:
    // One read of what the pipe holds; false at its end.
    bool ReadSome();

    pid_t pid_ = -1;
    int pipe_ = -1;
    Clock::time_point started_;
    std::string pending_;
    std::vector<SaveReport> reports_;
    std::size_t writes_ = 0;
};
