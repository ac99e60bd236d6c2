// The worker side of an HTTP GET. The worker waits in curl's poll, which a cancel wakes at once,
// so dropping a request at quit or with its owner never waits for the network; between polls it
// holds the transfer to its limits of size, total time and speed.
#include "platform/net/HttpRequest.h"

#include "platform/engine/Engine.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <thread>
#include <utility>

namespace net {

namespace {

constexpr long kMaxRedirects = 10;
constexpr auto kPollWait = std::chrono::milliseconds(1000); // a cancel wakes the poll sooner

using Clock = std::chrono::steady_clock;

// to_chars gives the shortest text that reads back the same, so messages say 30 and not 30.000000.
// The longest such double fits well within 32 characters.
std::string NumberText(double number) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, number);
    return std::string(text, result.ptr);
}

Clock::duration Seconds(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// curl's process-wide set-up, done once before the first transfer.
bool CurlReady() {
    // A function's static is initialised once even when threads race for it. A failure is
    // remembered too, so later requests are refused without another try.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// Only these schemes are fetched; anything else never reaches curl.
bool HasFetchableScheme(std::string_view address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(address.substr(0, colon));
    // Schemes ignore case, so HTTP: passes as http: does.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "http" || scheme == "https" || scheme == "file";
}

HttpResponse NetworkError(std::string text) {
    HttpResponse response;
    response.networkError = true;
    response.errorText = std::move(text);
    return response;
}

// At the next drain, or through the ticket at its fixed frame.
void Deliver(engine::MainThreadQueue& queue,
             const std::optional<engine::MainThreadQueue::Ticket>& ticket,
             const std::shared_ptr<std::atomic<bool>>& cancelled, engine::AsyncOperation operation,
             std::shared_ptr<HttpResponse> slot, HttpResponse response) {
    // The flag is read when the work runs, not when it is queued, so a cancel in between still
    // drops the answer. The slot is filled before Complete, so whoever sees the operation done
    // finds the response there. The shared pointers keep both alive if the request has gone by
    // then.
    auto work = [cancelled, operation, slot, response = std::move(response)]() mutable {
        if (cancelled->load()) return;
        *slot = std::move(response);
        operation.Complete();
    };
    if (ticket) {
        ticket->Fill(std::move(work));
    } else {
        queue.Post(std::move(work));
    }
}

} // namespace

// One running GET: the curl handles, the buffers curl writes to and the worker thread. The owner
// calls Prepare, then starts Run on the worker; from then until the join in Stop, the worker alone
// uses the handles and buffers, apart from the wake-up call.
struct HttpRequest::Transfer {
    Transfer(std::shared_ptr<std::atomic<bool>> cancelledFlag, const HttpLimits& transferLimits,
             std::optional<engine::MainThreadQueue::Ticket> handOver)
        : cancelled(std::move(cancelledFlag)), limits(transferLimits), ticket(std::move(handOver)) {
    }
    // curl and the worker hold this object's address, so it must stay in one place; HttpRequest
    // moves the pointer to it instead.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The worker must be joined before its handles are freed. The easy handle then leaves the
        // multi handle before either is cleaned up, the order curl asks for.
        Stop();
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }

    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    std::shared_ptr<std::atomic<bool>> cancelled;
    HttpLimits limits;
    std::optional<engine::MainThreadQueue::Ticket> ticket;
    std::string body;
    std::string statusLine;
    char errorText[CURL_ERROR_SIZE] = {};
    // Worker thread only: what has come in (heads and body), and a body cut at the cap.
    std::size_t received = 0;
    bool tooLarge = false;
    std::thread worker;

    static std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* self) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        transfer.received += bytes;
        // Written as a subtraction because body never grows past the cap, so this cannot wrap.
        // With a cap of 65536 and 60000 bytes held, a piece of 6000 exceeds the 5536 left and is
        // refused whole.
        if (bytes > transfer.limits.maxBodyBytes - transfer.body.size()) {
            transfer.tooLarge = true;
            return 0; // curl ends the transfer with a write error
        }
        transfer.body.append(data, bytes);
        return bytes;
    }

    // Keeps the last status line ("HTTP/1.1 404 Not Found"): after redirects, the final one's.
    static std::size_t KeepStatusLine(char* data, std::size_t size, std::size_t count, void* self) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        std::string_view header(data, size * count);
        // Header bytes count as progress for the low-speed check, though not towards the body cap.
        transfer.received += header.size();
        if (header.starts_with("HTTP/")) {
            while (!header.empty() && (header.back() == '\r' || header.back() == '\n'))
                header.remove_suffix(1);
            transfer.statusLine = header;
        }
        // Anything other than the full count would make curl abort the transfer.
        return size * count;
    }

    std::string TooLargeText() const {
        return "the answer is larger than " + std::to_string(limits.maxBodyBytes) +
               " bytes and was dropped";
    }

    void Stop() {
        // The flag goes up before the wake-up; the other way round, the worker could wake, find
        // nothing changed and poll again. A wake-up sent while the worker is not polling is kept
        // by curl for its next poll.
        cancelled->store(true);
        if (multi) curl_multi_wakeup(multi);
        if (worker.joinable()) worker.join();
    }

    bool Prepare(const std::string& address) {
        multi = curl_multi_init();
        easy = curl_easy_init();
        if (!multi || !easy) return false;
        // curl copies the string, so `address` need not outlive this call.
        curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        // A redirect never leads from the web to a local file.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        // Keeps curl from using signals for time-outs, which is unsafe in a program with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // A cancel during a name look-up must not wait for the resolver.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        // curl writes into this member for as long as the handle lives, another reason the
        // Transfer must not move.
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, KeepStatusLine);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        // An announced length over the cap ends the transfer before the body comes.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(limits.maxBodyBytes));
        // Only registers the transfer; nothing is sent until Run first calls curl_multi_perform.
        return curl_multi_add_handle(multi, easy) == CURLM_OK;
    }

    // Worker thread: runs the transfer to its end unless cancelled or out of its limits.
    void Run(engine::MainThreadQueue& queue, engine::AsyncOperation operation,
             std::shared_ptr<HttpResponse> slot) {
        const Clock::time_point deadline = Clock::now() + Seconds(limits.totalSeconds);
        const Clock::duration window = Seconds(limits.lowSpeedSeconds);
        // The least a window must bring: 100 bytes a second over 10 seconds makes 1000 bytes. At 0
        // the speed check is off.
        const double windowBytes = limits.lowSpeedBytesPerSecond * limits.lowSpeedSeconds;
        Clock::time_point windowStart = Clock::now();
        std::size_t receivedAtWindowStart = 0;
        int running = 1;
        CURLMcode failure = CURLM_OK;
        std::string overLimit;
        while (!cancelled->load()) {
            failure = curl_multi_perform(multi, &running);
            // Tested before the limits, so an answer that completes in this step counts even if
            // the deadline has just passed.
            if (failure != CURLM_OK || running == 0) break;
            const Clock::time_point now = Clock::now();
            if (now >= deadline) {
                overLimit = "no complete answer within " + NumberText(limits.totalSeconds) +
                            " seconds; the transfer was stopped";
                break;
            }
            if (windowBytes > 0 && now - windowStart >= window) {
                // Windows follow one another and do not slide: each is judged once it is over,
                // then the count starts afresh from the bytes received so far.
                if (static_cast<double>(received - receivedAtWindowStart) < windowBytes) {
                    overLimit = "the answer came slower than " +
                                NumberText(limits.lowSpeedBytesPerSecond) + " bytes a second for " +
                                NumberText(limits.lowSpeedSeconds) +
                                " seconds; the transfer was stopped";
                    break;
                }
                windowStart = now;
                receivedAtWindowStart = received;
            }
            // Sleeps until the nearest of the deadline, the poll limit and the window's end; with
            // 0.4 seconds to the deadline it waits 400 ms, not 1000. Network activity ends the
            // wait sooner.
            Clock::time_point wake = std::min(deadline, now + kPollWait);
            if (windowBytes > 0) wake = std::min(wake, windowStart + window);
            // Rounded up, since a remainder under a millisecond rounded down to 0 would make the
            // loop spin until the time came.
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(wake - now);
            failure = curl_multi_poll(multi, nullptr, 0, static_cast<int>(wait.count()), nullptr);
            if (failure != CURLM_OK) break;
        }
        if (cancelled->load()) return;
        // A limit that was hit comes first, because the transfer was stopped midway and curl holds
        // no result for it. Outcome is asked only when the transfer ran to its own end.
        HttpResponse response = !overLimit.empty()    ? NetworkError(std::move(overLimit))
                                : failure != CURLM_OK ? NetworkError(curl_multi_strerror(failure))
                                                      : Outcome();
        Deliver(queue, ticket, cancelled, std::move(operation), std::move(slot),
                std::move(response));
    }

    // Reads the result once curl reports no running transfer. Only a failed transfer is a network
    // error; a status of 400 or more is an answer, marked httpError and still carrying its body.
    HttpResponse Outcome() {
        CURLcode result = CURLE_OK;
        int left = 0;
        // The multi handle holds a single transfer, so at most one finished message is expected.
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE) result = message->data.result;
        // Checked before the general failure, because a body cut by AppendBody reaches curl as a
        // mere write error; the second test covers a length announced as too large.
        if (tooLarge || result == CURLE_FILESIZE_EXCEEDED) return NetworkError(TooLargeText());
        // The buffer holds the more detailed text but may be empty, and then curl's general text
        // for the code serves.
        if (result != CURLE_OK)
            return NetworkError(errorText[0] ? errorText : curl_easy_strerror(result));
        HttpResponse response;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        if (response.status >= 400) {
            response.httpError = true;
            response.errorText =
                statusLine.empty() ? "HTTP error " + std::to_string(response.status) : statusLine;
        }
        response.body = std::move(body);
        return response;
    }
};

HttpRequest::HttpRequest(std::string address, engine::MainThreadQueue& completions,
                         const HttpLimits& limits)
    : response_(std::make_shared<HttpResponse>()),
      cancelled_(std::make_shared<std::atomic<bool>>(false)) {
    // Taken before the worker starts, so the frame of the hand-over is tied to the request and not
    // to the speed of the network.
    if (completions.FixedHandOverFrames() > 0) ticket_ = completions.Expect();
    const auto failEarly = [&](std::string text) {
        Deliver(completions, ticket_, cancelled_, operation_, response_,
                NetworkError(std::move(text)));
    };
    if (!HasFetchableScheme(address)) {
        failEarly("only http, https and file addresses can be fetched");
        return;
    }
    if (!CurlReady()) {
        failEarly("the network library could not be set up");
        return;
    }
    auto transfer = std::make_unique<Transfer>(cancelled_, limits, ticket_);
    if (!transfer->Prepare(address)) {
        failEarly("the transfer could not be set up");
        return;
    }
    // Started only after Prepare has succeeded. The worker holds a plain pointer, which stays
    // valid when the unique_ptr moves into transfer_, and a reference to the queue, which must
    // outlive the worker.
    transfer->worker =
        std::thread(&Transfer::Run, transfer.get(), std::ref(completions), operation_, response_);
    transfer_ = std::move(transfer);
}

HttpRequest HttpRequest::Get(std::string address, std::size_t maxBodyBytes) {
    engine::Engine& running = engine::Engine::Current();
    // Time and speed limits come from the running engine's configuration; the body cap is the
    // caller's.
    HttpLimits limits = HttpLimits::FromConfiguration(running.Config());
    limits.maxBodyBytes = maxBodyBytes;
    return HttpRequest(std::move(address), running.Queue(), limits);
}

HttpRequest::HttpRequest(HttpRequest&&) noexcept = default;

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    // Assigning a request to itself must not reach Cancel, which would end its own transfer.
    if (this != &other) {
        // Joins this request's old worker before its state is replaced.
        Cancel();
        operation_ = std::move(other.operation_);
        response_ = std::move(other.response_);
        cancelled_ = std::move(other.cancelled_);
        transfer_ = std::move(other.transfer_);
        ticket_ = std::move(other.ticket_);
    }
    return *this;
}

HttpRequest::~HttpRequest() {
    Cancel();
}

void HttpRequest::Cancel() {
    // Raised first, so an answer already queued is dropped too. A request that was moved from has
    // no flag left, hence the test.
    if (cancelled_) cancelled_->store(true);
    transfer_.reset(); // stops the worker, then lets the connection go
    // Comes after the join, so the worker cannot fill the ticket later than this empty hand-over.
    if (ticket_) ticket_->Fill({});
}

} // namespace net
