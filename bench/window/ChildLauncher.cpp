// The launcher's side: one request at a time over a pipe (the words of the command line, then
// the output file, each as its length and bytes), one fixed-size reply.
#include "bench/window/ChildLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

// Starts programs from a small forked helper process and reports how each ended and how much
// memory it used at its peak. Start makes two pipes and forks; the child stays in Serve, while Run
// in the parent writes a request and blocks until the reply arrives. Requests and replies carry no
// identifiers, so they match only because one request is finished before the next is sent. Closing
// the request pipe is what tells the helper to end.
extern char** environ;

namespace bench {

namespace {

// Crosses the pipe as raw memory, which works because both ends are forks of one program and share
// its layout.
struct Reply {
    std::int32_t spawnError; // errno of the start, 0 when it started
    // The raw wait status, not the exit code: on Linux an exit code of 3 arrives as 768, so it is
    // to be read with WIFEXITED and WEXITSTATUS.
    std::int32_t status;
    std::int64_t peakKib;
    std::int64_t launcherKib;
};

// A pipe may accept only part of the data, so the loop moves on by what was taken until nothing is
// left. A size of zero succeeds without a call.
bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the other end has closed. It counts as failure even halfway through, so after
        // false the buffer may be partly filled.
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// "abc" travels as 7 bytes, 4 of length in native byte order and 3 of text; an empty word is its
// length alone.
bool WriteWord(int fd, const std::string& word) {
    const auto size = static_cast<std::uint32_t>(word.size());
    return WriteAll(fd, &size, sizeof size) && WriteAll(fd, word.data(), word.size());
}

bool ReadWord(int fd, std::string& word) {
    std::uint32_t size = 0;
    if (!ReadAll(fd, &size, sizeof size)) return false;
    word.resize(size);
    return ReadAll(fd, word.data(), size);
}

// Takes the words by non-const reference because argv needs mutable pointers; they point into the
// strings, which must stay unchanged until the program has started.
Reply Spawn(std::vector<std::string>& words, const std::string& output) {
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order added, so stdout is already the output file here and stderr
    // shares it and its write position.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    Reply reply{};
    // Does not search PATH, so the first word must be a path. The error is the return value, not
    // errno.
    reply.spawnError = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (reply.spawnError == 0) {
        int status = 0;
        rusage usage{};
        // wait4 gives the usage of this one child; RUSAGE_CHILDREN would give the largest peak of
        // all children waited for so far.
        while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        reply.status = status;
        reply.peakKib = usage.ru_maxrss;
    }
    rusage self{};
    ::getrusage(RUSAGE_SELF, &self);
    // On Linux the peak survives exec, so a child's figure can include the launcher's own; this
    // value lets the caller tell the two apart.
    reply.launcherKib = self.ru_maxrss;
    return reply;
}

[[noreturn]] void Serve(int requests, int replies) {
    for (;;) {
        std::uint32_t count = 0;
        // _exit skips the exit handlers and the stdio buffers copied from the bench by fork, which
        // would otherwise be flushed a second time.
        if (!ReadAll(requests, &count, sizeof count)) ::_exit(0); // the bench has ended
        std::vector<std::string> words(count);
        std::string output;
        for (std::string& word : words)
            if (!ReadWord(requests, word)) ::_exit(1);
        if (words.empty() || !ReadWord(requests, output)) ::_exit(1);
        const Reply reply = Spawn(words, output);
        if (!WriteAll(replies, &reply, sizeof reply)) ::_exit(1);
    }
}

} // namespace

std::unique_ptr<ChildLauncher> ChildLauncher::Start(std::string& error) {
    int toLauncher[2], fromLauncher[2];
    // Close-on-exec keeps the pipe ends out of started programs; one holding a copy of the request
    // pipe's write end would keep the launcher from seeing it close.
    if (::pipe2(toLauncher, O_CLOEXEC) != 0) {
        error = std::string("no pipe: ") + std::strerror(errno);
        return nullptr;
    }
    if (::pipe2(fromLauncher, O_CLOEXEC) != 0) {
        error = std::string("no pipe: ") + std::strerror(errno);
        ::close(toLauncher[0]);
        ::close(toLauncher[1]);
        return nullptr;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        error = std::string("cannot fork: ") + std::strerror(errno);
        for (int fd : {toLauncher[0], toLauncher[1], fromLauncher[0], fromLauncher[1]})
            ::close(fd);
        return nullptr;
    }
    // The child must drop its own copy of the request pipe's write end, or its read would never
    // report the end and the destructor would wait forever.
    if (pid == 0) {
        ::close(toLauncher[1]);
        ::close(fromLauncher[0]);
        Serve(toLauncher[0], fromLauncher[1]);
    }
    ::close(toLauncher[0]);
    ::close(fromLauncher[1]);
    return std::unique_ptr<ChildLauncher>(new ChildLauncher(pid, toLauncher[1], fromLauncher[0]));
}

// The pipes close before the wait: the launcher leaves its loop only when the request pipe ends,
// and the wait then reaps it.
ChildLauncher::~ChildLauncher() {
    ::close(requests_);
    ::close(replies_);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

// Writes count, words and output in exactly the order Serve reads them, then blocks until the
// program has ended. An empty argv fails before anything is sent.
ChildLauncher::Result ChildLauncher::Run(const std::vector<std::string>& argv,
                                         const std::string& output) {
    Result result;
    const auto count = static_cast<std::uint32_t>(argv.size());
    bool sent = count > 0 && WriteAll(requests_, &count, sizeof count);
    for (const std::string& word : argv)
        sent = sent && WriteWord(requests_, word);
    sent = sent && WriteWord(requests_, output);
    Reply reply{};
    if (!sent || !ReadAll(replies_, &reply, sizeof reply)) {
        result.error = "the launcher is gone";
        return result;
    }
    // Covers only a program that could not be started; one that ran and failed comes back without
    // an error, its outcome in status.
    if (reply.spawnError != 0) {
        result.error = "cannot start " + argv[0] + ": " + std::strerror(reply.spawnError);
        return result;
    }
    result.status = reply.status;
    result.peakKib = static_cast<long>(reply.peakKib);
    result.launcherKib = static_cast<long>(reply.launcherKib);
    return result;
}

} // namespace bench
