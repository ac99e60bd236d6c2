// A small HTTP/1.1 server on 127.0.0.1 at a free port, for tests of the network layer and the
// version check: fixed replies by path, "silent" paths that take the request and never answer,
// and replies sent a byte at a time (a slow drip) or without their length. One thread, plain
// POSIX sockets, never blocking on a client; stopped and joined when the server goes.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testing_support {

// The constructor opens the listener and starts the thread that runs Loop; from then on that
// thread alone accepts, reads, answers and closes connections. A test talks to it through Serve,
// which fills the table of replies, and through the counters, all under one mutex. A client goes
// from reading its head to either silent or answering, and leaves the list once its descriptor is
// closed. A path without a route gets a 404.
class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::vector<std::string> headers; // extra lines, "Location: ..."
        bool silent = false;              // read the request, never answer
    };
    // How a reply goes out.
    struct Delivery {
        std::chrono::milliseconds dripEvery{0}; // above 0: one byte, then this pause
        bool announceLength = true;             // false: no Content-Length, the close ends it
    };

    LoopbackHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (listener_ < 0 ||
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            ::pipe2(wake_, O_CLOEXEC) != 0) {
            throw std::runtime_error("the loopback server could not start");
        }
        port_ = ntohs(address.sin_port);
        // The thread starts last, when the sockets, the pipe and the members it uses are ready.
        thread_ = std::thread([this] { Loop(); });
    }
    ~LoopbackHttpServer() {
        // One byte makes the pipe readable, which wakes poll even when it waits without a timeout.
        // The join must come before the closes, since the thread uses these descriptors and the
        // client list until it returns.
        const char stop = 's';
        [[maybe_unused]] const ssize_t written = ::write(wake_[1], &stop, 1);
        thread_.join();
        for (const auto& client : clients_)
            ::close(client.fd);
        ::close(listener_);
        ::close(wake_[0]);
        ::close(wake_[1]);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void Serve(const std::string& path, Reply reply) { Serve(path, std::move(reply), Delivery{}); }
    // Routes may be added or replaced while the server runs. A request takes a copy of its route
    // when its head is complete, so a later Serve affects later requests only.
    void Serve(const std::string& path, Reply reply, Delivery delivery) {
        std::lock_guard lock(mutex_);
        replies_[path] = {std::move(reply), delivery};
    }
    // The path is appended as it stands and needs its leading slash. Routes match the whole
    // request target, so a query string is part of the key.
    std::string Address(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }
    // Requests whose head has arrived.
    std::size_t RequestsSeen() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Waits until `count` connections have been closed by the client before the whole answer
    // went out (silent ones, drips, bodies cut short); false when that does not happen within
    // `bound` (a safety net, not a measure of speed).
    bool WaitForClosedEarly(std::size_t count,
                            std::chrono::seconds bound = std::chrono::seconds(20)) {
        std::unique_lock lock(mutex_);
        // The condition is tested before the first wait, so closes that happened earlier count
        // too. The counters are never reset: a second wait in the same test has to ask for the
        // running total.
        return changed_.wait_for(lock, bound, [&] { return closedEarly_ >= count; });
    }
    // The same for silent connections only.
    bool WaitForSilentClosed(std::size_t count,
                             std::chrono::seconds bound = std::chrono::seconds(20)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, bound, [&] { return silentClosed_ >= count; });
    }

private:
    using Clock = std::chrono::steady_clock;

    struct Route {
        Reply reply;
        Delivery delivery;
    };
    struct Client {
        int fd = -1;
        std::string received;
        bool silent = false;
        bool answering = false;
        std::string out; // what is left to send
        std::chrono::milliseconds dripEvery{0};
        Clock::time_point nextDrip{};
    };

    void Loop() {
        for (;;) {
            // The list is rebuilt on each pass with the pipe at 0 and the listener at 1, so client
            // i stands at i + 2.
            std::vector<pollfd> watched = {{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
            int timeout = -1;
            const Clock::time_point now = Clock::now();
            for (const auto& client : clients_) {
                // Input stays watched while an answer goes out, because that is how a client that
                // hangs up is noticed.
                short events = POLLIN;
                // A dripping client is left out of POLLOUT: its socket is nearly always writable,
                // and poll would return at once over and over. The timeout wakes it instead.
                if (client.answering && client.dripEvery.count() == 0) events |= POLLOUT;
                watched.push_back({client.fd, events, 0});
                if (client.answering && client.dripEvery.count() > 0) {
                    // Rounded up, so that 0.4 ms left becomes 1 and not 0, which would make poll
                    // spin until the byte is due. The shortest wait among the dripping clients
                    // wins.
                    const auto due = std::chrono::ceil<std::chrono::milliseconds>(
                        std::max(client.nextDrip - now, Clock::duration::zero()));
                    timeout = timeout < 0 ? static_cast<int>(due.count())
                                          : std::min(timeout, static_cast<int>(due.count()));
                }
            }
            if (::poll(watched.data(), watched.size(), timeout) < 0) continue;
            if (watched[0].revents) return;
            if (watched[1].revents & POLLIN) {
                const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (fd >= 0) {
                    Client client;
                    client.fd = fd;
                    clients_.push_back(std::move(client));
                }
            }
            for (std::size_t i = 2; i < watched.size(); ++i) {
                // Taken after the accept above, as push_back may move the clients. A client
                // accepted in this pass is not in the watched list yet and gets its turn in the
                // next one.
                Client& client = clients_[i - 2];
                if (client.fd != watched[i].fd) continue;
                if (watched[i].revents & (POLLIN | POLLHUP | POLLERR)) Read(client);
                // Read may have closed the client, hence the check of fd. Send is tried for any
                // answering client, whatever woke poll, and returns by itself when a drip is not
                // due.
                if (client.fd >= 0 && client.answering) Send(client);
            }
            // Closed clients are removed only after the loop, so the indexes stay in step with the
            // watched list.
            std::erase_if(clients_, [](const Client& c) { return c.fd < 0; });
        }
    }

    void Read(Client& client) {
        char chunk[4096];
        const ssize_t got = ::recv(client.fd, chunk, sizeof chunk, 0);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        // Zero is an orderly close by the client and a negative value a broken connection; both
        // end it here.
        if (got <= 0) {
            Close(client, true);
            return;
        }
        // Further bytes are read and dropped. Left unread, they would keep poll returning and hide
        // the end of the connection behind them.
        if (client.silent || client.answering) return;
        client.received.append(chunk, static_cast<std::size_t>(got));
        // The head may arrive in pieces, so the blank line is sought in all that has been
        // collected. A request body is not waited for.
        if (client.received.find("\r\n\r\n") != std::string::npos) Answer(client);
    }

    void Answer(Client& client) {
        // In "GET /version HTTP/1.1" the first space is at 3, so the path starts at 4 and runs 8
        // characters to the space at 12.
        const std::size_t start = client.received.find(' ') + 1;
        const std::string path =
            client.received.substr(start, client.received.find(' ', start) - start);
        Route route{{404, "no such file", {}, false}, {}};
        {
            std::lock_guard lock(mutex_);
            ++requests_;
            if (auto it = replies_.find(path); it != replies_.end()) route = it->second;
        }
        changed_.notify_all();
        const Reply& reply = route.reply;
        // A silent request still counts as seen; its connection stays open until the client or the
        // server goes.
        if (reply.silent) {
            client.silent = true;
            return;
        }
        std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                           ReasonOf(reply.status) + "\r\nConnection: close\r\n";
        if (route.delivery.announceLength)
            text += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        for (const auto& header : reply.headers)
            text += header + "\r\n";
        client.out = text + "\r\n" + reply.body;
        client.answering = true;
        client.dripEvery = route.delivery.dripEvery;
        // The first byte is due at once, and the pause applies from the second on.
        client.nextDrip = Clock::now();
    }

    void Send(Client& client) {
        const bool drip = client.dripEvery.count() > 0;
        if (drip && Clock::now() < client.nextDrip) return;
        const std::size_t size = drip ? 1 : client.out.size();
        // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise SIGPIPE
        // and could end the whole test process.
        const ssize_t n = ::send(client.fd, client.out.data(), size, MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (n <= 0) {
            Close(client, true);
            return;
        }
        // send may take only part of the text; the rest stays for a later pass.
        client.out.erase(0, static_cast<std::size_t>(n));
        client.nextDrip = Clock::now() + client.dripEvery;
        if (client.out.empty()) Close(client, false);
    }

    void Close(Client& client, bool byClient) {
        ::close(client.fd);
        client.fd = -1;
        // A connection counts as closed early only once its request was complete. A client that
        // leaves before finishing its head, or one that got its whole answer, changes no counter.
        // A silent one raises both.
        if (!byClient || !(client.silent || client.answering)) return;
        {
            std::lock_guard lock(mutex_);
            ++closedEarly_;
            if (client.silent) ++silentClosed_;
        }
        changed_.notify_all();
    }

    static const char* ReasonOf(int status) {
        switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
        }
    }

    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::thread thread_;
    std::vector<Client> clients_; // server thread only
    // Guards the routes and the three counters below; mutable so that the const RequestsSeen can
    // lock it.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Route> replies_;
    std::size_t requests_ = 0;
    std::size_t closedEarly_ = 0;
    std::size_t silentClosed_ = 0;
};

} // namespace testing_support
