// Spawns without a shell (posix_spawn), with the pipe and the error file as the child's only
// extra descriptors, and waits on the pipe to the microsecond so a kill lands where planned.
#include "tests/crash/PlayingChild.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::runtime_error Failure(const std::string& what) {
    return std::runtime_error(what + ": " + std::strerror(errno));
}

} // namespace

PlayingChild::PlayingChild(const Start& start) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw Failure("pipe");
    const int error =
        ::open(start.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (error < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw Failure("cannot open " + start.errorFile.string());
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, error, STDERR_FILENO);
    const std::string program = start.program.string();
    const std::string folder = start.dataFolder.string();
    const std::string seed = std::to_string(start.seed);
    const std::string speed = std::to_string(start.speed);
    std::vector<char*> argv;
    if (!start.emulator.empty()) argv.push_back(const_cast<char*>(start.emulator.c_str()));
    for (const std::string* arg : {&program, &folder, &seed, &speed})
        argv.push_back(const_cast<char*>(arg->c_str()));
    argv.push_back(nullptr);
    started_ = Clock::now();
    // A kill of the emulator is a kill of the program it runs.
    const int spawned =
        start.emulator.empty()
            ? ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ)
            : ::posix_spawnp(&pid_, start.emulator.c_str(), &actions, nullptr, argv.data(),
                             environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    ::close(error);
    pipe_ = fds[0];
    if (spawned != 0) {
        pid_ = -1;
        errno = spawned;
        throw Failure("cannot start " + program);
    }
}

PlayingChild::~PlayingChild() {
    try {
        if (pid_ > 0) Kill();
    } catch (const std::runtime_error&) { // a garbled tail matters no more once the test ended
    }
    if (pipe_ >= 0) ::close(pipe_);
}

bool PlayingChild::ReadSome() {
    char chunk[16 * 1024];
    ssize_t got = 0;
    do {
        got = ::read(pipe_, chunk, sizeof chunk);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) return false;
    pending_.append(chunk, static_cast<std::size_t>(got));
    for (SaveReport& report : SaveReport::TakeWhole(pending_)) {
        if (report.kind == SaveReport::Kind::Writing) ++writes_;
        reports_.push_back(std::move(report));
    }
    return true;
}

bool PlayingChild::ReadUntil(Clock::time_point deadline, std::optional<std::size_t> writes) {
    for (;;) {
        if (writes && writes_ >= *writes) return true;
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) return true;
        const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
        // The last fraction of a millisecond is slept out, so the kill lands on time.
        if (millis == 0) {
            std::this_thread::sleep_for(left);
            continue;
        }
        pollfd watch{pipe_, POLLIN, 0};
        const int ready = ::poll(&watch, 1, static_cast<int>(std::min<long long>(millis, INT_MAX)));
        if (ready < 0 && errno != EINTR) throw Failure("poll");
        if (ready > 0 && !ReadSome()) return false;
    }
}

int PlayingChild::Kill() {
    int status = 0;
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    // The child is gone: the pipe holds all it sent, up to its end.
    while (pipe_ >= 0 && ReadSome()) {
    }
    return status;
}
