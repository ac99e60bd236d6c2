// A small HTTP/1.1 server on 127.0.0.1 at a free port, for tests of the network layer and the
// version check: fixed replies by path, and "silent" paths that take the request and never
// answer. One thread, plain POSIX sockets; stopped and joined when the server goes.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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

class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::vector<std::string> headers; // extra lines, "Location: ..."
        bool silent = false;              // read the request, never answer
    };

    LoopbackHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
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
        thread_ = std::thread([this] { Loop(); });
    }
    ~LoopbackHttpServer() {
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

    void Serve(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex_);
        replies_[path] = std::move(reply);
    }
    std::string Address(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }
    // Requests whose head has arrived.
    std::size_t RequestsSeen() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Waits until `count` silent connections have been closed by the client; false when that
    // does not happen within `bound` (a safety net, not a measure of speed).
    bool WaitForSilentClosed(std::size_t count,
                             std::chrono::seconds bound = std::chrono::seconds(20)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, bound, [&] { return silentClosed_ >= count; });
    }

private:
    struct Client {
        int fd;
        std::string received;
        bool silent = false;
    };

    void Loop() {
        for (;;) {
            std::vector<pollfd> watched = {{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
            for (const auto& client : clients_)
                watched.push_back({client.fd, POLLIN, 0});
            if (::poll(watched.data(), watched.size(), -1) < 0) continue;
            if (watched[0].revents) return;
            if (watched[1].revents & POLLIN) {
                const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) clients_.push_back({fd, {}, false});
            }
            for (std::size_t i = 2; i < watched.size(); ++i)
                if (watched[i].revents) Read(watched[i].fd);
            std::erase_if(clients_, [](const Client& c) { return c.fd < 0; });
        }
    }

    void Read(int fd) {
        for (auto& client : clients_) {
            if (client.fd != fd) continue;
            char chunk[4096];
            const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
            if (got <= 0) {
                Close(client);
                return;
            }
            if (client.silent) return;
            client.received.append(chunk, static_cast<std::size_t>(got));
            if (client.received.find("\r\n\r\n") != std::string::npos) Answer(client);
            return;
        }
    }

    void Answer(Client& client) {
        const std::size_t start = client.received.find(' ') + 1;
        const std::string path =
            client.received.substr(start, client.received.find(' ', start) - start);
        Reply reply{404, "no such file", {}, false};
        {
            std::lock_guard lock(mutex_);
            ++requests_;
            if (auto it = replies_.find(path); it != replies_.end()) reply = it->second;
        }
        changed_.notify_all();
        if (reply.silent) {
            client.silent = true;
            return;
        }
        std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                           ReasonOf(reply.status) +
                           "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                           "\r\nConnection: close\r\n";
        for (const auto& header : reply.headers)
            text += header + "\r\n";
        text += "\r\n" + reply.body;
        for (std::size_t sent = 0; sent < text.size();) {
            const ssize_t n =
                ::send(client.fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        Close(client);
    }

    void Close(Client& client) {
        ::close(client.fd);
        client.fd = -1;
        if (client.silent) {
            {
                std::lock_guard lock(mutex_);
                ++silentClosed_;
            }
            changed_.notify_all();
        }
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
        default:
            return "Status";
        }
    }

    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::thread thread_;
    std::vector<Client> clients_; // server thread only
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Reply> replies_;
    std::size_t requests_ = 0;
    std::size_t silentClosed_ = 0;
};

} // namespace testing_support
