// One HTTP GET of an http, https or file address, run with libcurl on a worker thread of its
// own; the result reaches the main thread through the engine's queue. Dropping the request
// cancels it at once. Callers see no curl type and nothing of the game.
#pragma once

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/net/HttpLimits.h"
#include "platform/net/HttpResponse.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace net {

class HttpRequest {
public:
    // Starts the GET now, with no headers added. The completion is posted to `completions`,
    // which must outlive the request. Any other kind of address completes as a network error
    // without a transfer; so does an answer past one of the limits, with the limit named.
    HttpRequest(std::string address, engine::MainThreadQueue& completions,
                const HttpLimits& limits = {});
    // The same, completing through the running engine's queue, with the configuration's time
    // limits and the caller's cap on the body.
    static HttpRequest Get(std::string address,
                           std::size_t maxBodyBytes = HttpLimits{}.maxBodyBytes);

    HttpRequest(HttpRequest&&) noexcept;
    HttpRequest& operator=(HttpRequest&&) noexcept;
    ~HttpRequest();

    // Done in the main-thread drain that hands the response over; a routine can co_await it.
    const engine::AsyncOperation& Operation() const { return operation_; }
    bool IsDone() const { return operation_.IsDone(); }
    // The outcome; empty until done.
    const HttpResponse& Response() const { return *response_; }

    // Stops a transfer still running and waits for its thread; no completion follows (a hand-over
    // expected at a fixed frame is given nothing, so that frame does not wait for it).
    void Cancel();

private:
    struct Transfer;
    engine::AsyncOperation operation_;
    std::shared_ptr<HttpResponse> response_;
    // Shared with the worker and a posted completion, both of which may outlive the request.
    std::shared_ptr<std::atomic<bool>> cancelled_;
    std::unique_ptr<Transfer> transfer_;
    // Set when the queue hands work over at fixed frames.
    std::optional<engine::MainThreadQueue::Ticket> ticket_;
};

} // namespace net
