// A small process forked at the start of fps-render-bench, before its window loads the GL driver,
// that starts programs and reports how they ended: a child's peak resident set (ru_maxrss) also
// counts the process it was started from, so the bench's own window must not be that process.
// POSIX only; knows nothing of the game.
#pragma once

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace bench {

class ChildLauncher {
public:
    struct Result {
        std::string error;    // empty when the program was started and waited for
        int status = 0;       // as wait4 gives it
        long peakKib = 0;     // the program's peak resident set
        long launcherKib = 0; // this launcher's own, the floor under every peak it reports
    };

    // Forks the launcher; null (with `error`) when it cannot. Call before anything big is loaded.
    static std::unique_ptr<ChildLauncher> Start(std::string& error);
    // Ends the launcher and waits for it.
    ~ChildLauncher();
    ChildLauncher(const ChildLauncher&) = delete;
    ChildLauncher& operator=(const ChildLauncher&) = delete;

    // Runs argv[0] with these arguments, standard input empty and both outputs to `output`,
    // and waits for it to end.
    Result Run(const std::vector<std::string>& argv, const std::string& output);

private:
    ChildLauncher(pid_t pid, int requests, int replies)
        : pid_(pid), requests_(requests), replies_(replies) {}

    pid_t pid_;
    int requests_; // to the launcher
    int replies_;  // from it
};

} // namespace bench
