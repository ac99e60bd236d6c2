// HTTP GETs against a loopback server and file addresses: what each kind of answer reports,
// which addresses are never fetched, answers past the size and time limits, that results arrive
// only through the main-thread queue, and that a dropped request stops its transfer and
// delivers nothing.
#include "platform/net/HttpRequest.h"
#include "platform/net/FileAddress.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/RefusingPort.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace {

using testing_support::LoopbackHttpServer;

// Drains the queue as a frame would until the request is done (bounded against a hang).
bool WaitDone(const net::HttpRequest& request, engine::MainThreadQueue& queue) {
    // A steady clock does not jump when the system time is changed, so the twenty seconds hold as
    // a real bound on the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
        // Draining inside the loop is what lets it end: IsDone turns true only when the posted
        // completion runs on this thread, so a loop that merely slept would run to its deadline.
        queue.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more, because the loop also ends at the deadline; false then tells the caller
    // that time ran out.
    return request.IsDone();
}

// Waits like WaitDone but never drains, so it returns while the completion lies posted and has not
// yet run. Tests use it to act in that gap between the worker's finish and the delivery.
bool WaitPosted(engine::MainThreadQueue& queue) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (queue.Pending() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // False means nothing was posted within twenty seconds; callers assert on it, since what they
    // check afterwards would mean nothing.
    return queue.Pending() > 0;
}

// Runs one request from start to end and hands back its response by value, so the result outlives
// the request. The queue is declared first and so destroyed last, after the request that refers to
// it. On a time-out the expectation fails with the address, yet the response is still returned as
// it stands.
net::HttpResponse Fetch(const std::string& address, const net::HttpLimits& limits = {}) {
    engine::MainThreadQueue queue;
    net::HttpRequest request(address, queue, limits);
    EXPECT_TRUE(WaitDone(request, queue)) << address;
    return request.Response();
}

// The test framework builds this anew for each test, so every test starts with its own server and
// request count. The exact totals checked below rely on that.
struct HttpRequestTest : ::testing::Test {
    LoopbackHttpServer server;
};

TEST_F(HttpRequestTest, EachKindOfAnswerReportsItsErrorsAndBody) {
    server.Serve("/ok", {200, "{\"v\":1}", {}, false});
    server.Serve("/gone", {404, "not here", {}, false});
    server.Serve("/broken", {500, "", {}, false});
    server.Serve("/moved", {302, "", {"Location: /ok"}, false});
    // Lives until the end of the test, so its address is still in use when the last case is
    // fetched.
    const testing_support::RefusingPort refusing;
    const struct {
        const char* name;
        std::string address;
        bool networkError, httpError;
        long status;
        std::string errorText, body;
    } cases[] = {
        {"ok", server.Address("/ok"), false, false, 200, "", "{\"v\":1}"},
        {"not found", server.Address("/gone"), false, true, 404, "HTTP/1.1 404 Not Found",
         "not here"},
        {"server error", server.Address("/broken"), false, true, 500,
         "HTTP/1.1 500 Internal Server Error", ""},
        {"redirect followed", server.Address("/moved"), false, false, 200, "", "{\"v\":1}"},
        {"refused", refusing.Address("/ok"), true, false, 0, "<any>", ""},
    };
    // The two error flags split the failures: an answer with an error status sets httpError and
    // keeps its status and body, while a transfer without a usable answer sets networkError and,
    // for the refused port, leaves the status 0. The followed redirect reports the final 200, not
    // the 302.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const net::HttpResponse response = Fetch(c.address);
        EXPECT_EQ(response.networkError, c.networkError);
        EXPECT_EQ(response.httpError, c.httpError);
        EXPECT_EQ(response.Failed(), c.networkError || c.httpError);
        EXPECT_EQ(response.status, c.status);
        // The mark "<any>" stands for a text whose wording is not fixed here; such a case only
        // requires that some reason is given.
        if (c.errorText == "<any>") {
            EXPECT_FALSE(response.errorText.empty());
        } else {
            EXPECT_EQ(response.errorText, c.errorText);
        }
        EXPECT_EQ(response.body, c.body);
    }
}

// Each answer a bad or broken server can give ends as an error that names what went wrong.
TEST_F(HttpRequestTest, BadAnswersEndWithTheirFaultNamed) {
    using std::chrono::milliseconds;
    // Taken from the defaults rather than written out, so the bodies of cap and cap + 1 bytes stay
    // on either side of the limit if the default changes.
    const std::size_t cap = net::HttpLimits{}.maxBodyBytes;
    const std::string atCap(cap, 'x');
    const std::string overCap(cap + 1, 'x');
    // This is 4,194,304 bytes and has to stay above the default cap; if the cap were raised to
    // that size, the huge cases would no longer be over it.
    const std::string huge(4 * 1024 * 1024, 'x');
    const std::string tooLarge =
        "the answer is larger than " + std::to_string(cap) + " bytes and was dropped";
    // The case names below call the bodies served with this pair unannounced: no length is stated
    // ahead, so the cap must be applied to the bytes as they arrive.
    server.Serve("/at-cap", {200, atCap, {}, false}, {milliseconds(0), false});
    server.Serve("/over-cap", {200, overCap, {}, false}, {milliseconds(0), false});
    server.Serve("/huge", {200, huge, {}, false});
    server.Serve("/huge-unannounced", {200, huge, {}, false}, {milliseconds(0), false});
    // An oversized error page is expected as a network error only: once the body breaks the cap,
    // the 500 is not reported as an HTTP error.
    server.Serve("/huge-error", {500, huge, {}, false});
    server.Serve("/busy", {503, "try later", {}, false});
    server.Serve("/loop", {302, "", {"Location: /loop"}, false});
    // FF and FE never occur in UTF-8, and C3 opens a two-byte sequence that 28 cannot continue. A
    // body passed through a text conversion would come back changed.
    server.Serve("/bytes", {200, "\xff\xfe{\"MPlatform\xc3\x28\":[]}", {}, false});
    // With a byte every 100 milliseconds, 200 bytes need about 20 seconds and come at about 10
    // bytes a second. Both limits below, 0.5 seconds in total and 1000 bytes a second for 0.3
    // seconds, are therefore broken long before the end.
    server.Serve("/drip", {200, std::string(200, 'x'), {}, false}, {milliseconds(100), true});
    server.Serve("/quick-drip", {200, "dripped", {}, false}, {milliseconds(1), true});

    net::HttpLimits quickTimeOut;
    quickTimeOut.totalSeconds = 0.5;
    quickTimeOut.lowSpeedBytesPerSecond = 0; // only the total time counts
    net::HttpLimits lowSpeed;
    // The total time keeps its default here, which is far longer than 0.3 seconds, so the low
    // speed is what ends the transfer and the error text shows which limit it was.
    lowSpeed.lowSpeedBytesPerSecond = 1000;
    lowSpeed.lowSpeedSeconds = 0.3;
    net::HttpLimits patient; // a byte a millisecond is well within these
    // Zero switches the low speed check off, as above; the seven bytes then need only fit into the
    // default total time.
    patient.lowSpeedBytesPerSecond = 0;

    const struct {
        const char* name;
        std::string path;
        net::HttpLimits limits;
        bool networkError, httpError;
        // A matcher lets one column hold both kinds of expectation: a plain string must be equal
        // to the text, while HasSubstr asks only for a part of it, as for the redirect loop.
        testing::Matcher<std::string> errorText;
        std::string body;
        // Comes last and has a default, so only the two drip cases need to state it.
        bool cutShort = false; // the server sees the connection let go mid-answer
    } cases[] = {
        {"a body just at the cap", "/at-cap", {}, false, false, "", atCap},
        {"one byte over, unannounced", "/over-cap", {}, true, false, tooLarge, ""},
        {"a huge body", "/huge", {}, true, false, tooLarge, ""},
        {"a huge body, unannounced", "/huge-unannounced", {}, true, false, tooLarge, ""},
        {"a huge error page", "/huge-error", {}, true, false, tooLarge, ""},
        {"service unavailable",
         "/busy",
         {},
         false,
         true,
         "HTTP/1.1 503 Service Unavailable",
         "try later"},
        {"a redirect loop", "/loop", {}, true, false, testing::HasSubstr("redirects"), ""},
        {"bytes that are not UTF-8, kept as sent",
         "/bytes",
         {},
         false,
         false,
         "",
         "\xff\xfe{\"MPlatform\xc3\x28\":[]}"},
        {"a slow drip past the time-out", "/drip", quickTimeOut, true, false,
         "no complete answer within 0.5 seconds; the transfer was stopped", "", true},
        {"a slow drip under the low speed", "/drip", lowSpeed, true, false,
         "the answer came slower than 1000 bytes a second for 0.3 seconds; the transfer was "
         "stopped",
         "", true},
        {"a drip within the limits", "/quick-drip", patient, false, false, "", "dripped"},
    };
    // The number waited for is a running total over the test: the first drip case waits for 1, the
    // second for 2. Asking for 1 both times would let the second case pass on the first one's
    // closed connection.
    std::size_t closedEarly = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const net::HttpResponse response = Fetch(server.Address(c.path), c.limits);
        EXPECT_EQ(response.networkError, c.networkError);
        EXPECT_EQ(response.httpError, c.httpError);
        EXPECT_THAT(response.errorText, c.errorText);
        EXPECT_EQ(response.body, c.body) << "the body is never half kept";
        if (c.cutShort) {
            EXPECT_TRUE(server.WaitForClosedEarly(++closedEarly));
        }
    }
    // The loop's first request and ten redirects, then no more; one request for each other case.
    EXPECT_EQ(server.RequestsSeen(), 11u + 10u);
}

// Files go through the same request and the same default cap as web answers, with the same error
// text. A file of exactly cap bytes is still read whole; one more byte and nothing of it is kept.
TEST_F(HttpRequestTest, AFileOverTheCapIsDroppedLikeAnAnswer) {
    testing_support::TempFolder folder;
    const std::size_t cap = net::HttpLimits{}.maxBodyBytes;
    folder.Plant("at-cap.json", std::string(cap, ' '));
    folder.Plant("over-cap.json", std::string(cap + 1, ' '));

    EXPECT_EQ(Fetch(net::FileAddress(folder / "at-cap.json")).body.size(), cap);
    const net::HttpResponse over = Fetch(net::FileAddress(folder / "over-cap.json"));
    EXPECT_TRUE(over.networkError);
    EXPECT_EQ(over.errorText,
              "the answer is larger than " + std::to_string(cap) + " bytes and was dropped");
    EXPECT_EQ(over.body, "");
}

// The time limits come from the configuration; a setting that is not a number in range is
// told and the default kept.
TEST(HttpLimitsTest, TimeLimitsAreReadFromTheConfiguration) {
    using net::HttpLimits;
    // The rows take their expected values from here, but the messages spell out 30, 100 and 10, so
    // a changed default also needs its message changed.
    const HttpLimits defaults;
    // The rows test the edges of the range: 0.1 and 3600 are taken, 0.09 and 3601 are not. Zero is
    // refused as a time-out but accepted for the low speed bytes, where it switches the check off.
    // A value too large for a double, such as 1e999, and "nan" count as no number at all, not as
    // out of range.
    const struct {
        const char* key;
        const char* value;
        // A pointer to member lets each row name the limit its setting must reach, so one loop can
        // check all three.
        double HttpLimits::*field;
        double expected;
        const char* told; // empty: nothing to tell
    } cases[] = {
        {HttpLimits::kTimeoutSetting, "5", &HttpLimits::totalSeconds, 5, ""},
        {HttpLimits::kTimeoutSetting, "0.1", &HttpLimits::totalSeconds, 0.1, ""},
        {HttpLimits::kTimeoutSetting, "0.09", &HttpLimits::totalSeconds, defaults.totalSeconds,
         "'net.timeoutSeconds' 0.09 is outside 0.1 to 3600: using 30"},
        {HttpLimits::kTimeoutSetting, "0", &HttpLimits::totalSeconds, defaults.totalSeconds,
         "outside 0.1 to 3600"},
        {HttpLimits::kTimeoutSetting, "-1", &HttpLimits::totalSeconds, defaults.totalSeconds,
         "outside 0.1 to 3600"},
        {HttpLimits::kTimeoutSetting, "1e999", &HttpLimits::totalSeconds, defaults.totalSeconds,
         "\"1e999\" is not a number: using 30"},
        {HttpLimits::kTimeoutSetting, "thirty", &HttpLimits::totalSeconds, defaults.totalSeconds,
         "\"thirty\" is not a number"},
        {HttpLimits::kTimeoutSetting, "", &HttpLimits::totalSeconds, defaults.totalSeconds,
         "\"\" is not a number"},
        {HttpLimits::kLowSpeedBytesSetting, "0", &HttpLimits::lowSpeedBytesPerSecond, 0, ""},
        {HttpLimits::kLowSpeedBytesSetting, "nan", &HttpLimits::lowSpeedBytesPerSecond,
         defaults.lowSpeedBytesPerSecond, "is not a number: using 100"},
        {HttpLimits::kLowSpeedSecondsSetting, "3600", &HttpLimits::lowSpeedSeconds, 3600, ""},
        {HttpLimits::kLowSpeedSecondsSetting, "3601", &HttpLimits::lowSpeedSeconds,
         defaults.lowSpeedSeconds, "outside 0.1 to 3600: using 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = \"" + c.value + "\"");
        // A new log and a new configuration for each row keep the line count and the settings free
        // of what earlier rows left.
        testing_support::LogCapture log;
        engine::Configuration config;
        config.Set(c.key, c.value);
        const HttpLimits limits = HttpLimits::FromConfiguration(config);
        // Exact comparison of 0.1 works when the text is read to the nearest double, which is also
        // what the literal gives.
        EXPECT_EQ(limits.*c.field, c.expected);
        EXPECT_EQ(limits.maxBodyBytes, defaults.maxBodyBytes) << "the cap is the caller's";
        const std::size_t lines = log.Sink().Lines().size();
        if (*c.told) {
            // The total is checked as well as the matching warning, so a second message with other
            // words would fail the row too.
            EXPECT_EQ(lines, 1u);
            EXPECT_EQ(log.Count(engine::LogLevel::Warning, c.told), 1u);
        } else {
            EXPECT_EQ(lines, 0u);
        }
    }
}

TEST_F(HttpRequestTest, OnlyHttpHttpsAndFileAddressesAreFetched) {
    const std::string port = server.Address("").substr(std::string("http://").size());
    // The last three have no scheme at all: they must be refused, not taken for http.
    const std::string refused[] = {"ftp://" + port + "/x",  "gopher://" + port + "/x",
                                   "dict://" + port + "/x", port + "/x",
                                   "/etc/hostname",         ""};
    for (const auto& address : refused) {
        SCOPED_TRACE(address);
        const net::HttpResponse response = Fetch(address);
        EXPECT_TRUE(response.networkError);
        EXPECT_EQ(response.errorText, "only http, https and file addresses can be fetched");
    }
    // Checked before the redirect below, which does reach the server and would raise the count.
    EXPECT_EQ(server.RequestsSeen(), 0u) << "none of them reached the server";

    // A web answer may not send the request on to a local file.
    server.Serve("/to-file", {302, "", {"Location: file:///etc/hostname"}, false});
    const net::HttpResponse redirected = Fetch(server.Address("/to-file"));
    EXPECT_TRUE(redirected.networkError);
    EXPECT_EQ(redirected.body, "");

    server.Serve("/upper", {200, "fine", {}, false});
    // Swaps the first four letters for capitals and keeps the rest of the address, since a scheme
    // is the same in either case.
    EXPECT_EQ(Fetch("HTTP" + server.Address("/upper").substr(4)).body, "fine");
}

TEST(FileAddressTest, FilesAreReadThroughTheirAddressWhateverTheirNames) {
    testing_support::TempFolder folder;
    // Each odd character would break a plain address: "?" starts a query, "#" a fragment and "%"
    // an escape, and the last two bytes are one UTF-8 letter outside ASCII.
    const std::string name = "version 1%#?\xC3\xA9.json";
    folder.Plant(name, "{\"MPlatform\":[]}");
    const std::string address = net::FileAddress(folder / name);
    // The percent sign is left out of this check, because the escapes themselves contain it;
    // reading the file back below shows whether it was escaped rightly.
    EXPECT_EQ(address.find_first_of(" #?"), std::string::npos) << address;

    const net::HttpResponse read = Fetch(address);
    EXPECT_FALSE(read.Failed()) << read.errorText;
    // A file has no HTTP status, so a good read also reports 0. Callers must ask Failed and not
    // compare the status with 200.
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.body, "{\"MPlatform\":[]}");

    const net::HttpResponse missing = Fetch(net::FileAddress(folder / "absent.json"));
    EXPECT_TRUE(missing.networkError);
    EXPECT_FALSE(missing.errorText.empty());
}

TEST(FileAddressTest, AShippedFileIsFoundBesideTheProgram) {
    // On Linux this link leads to the running program. Resolving it gives the program's real file
    // name, where the link's own name would be "exe".
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe");
    net::HttpLimits roomForTheProgram; // the program itself stands in for a shipped file
    // A cap equal to the file's size is enough, since a body just at the cap is kept.
    roomForTheProgram.maxBodyBytes = std::filesystem::file_size(program);
    const net::HttpResponse read =
        Fetch(net::ShippedFileAddress(program.filename().string()), roomForTheProgram);
    ASSERT_FALSE(read.Failed()) << read.errorText;
    // Every ELF program starts with these four bytes. The literal is split because E is a hex
    // digit and would otherwise be read as part of the \x7f escape.
    EXPECT_EQ(read.body.substr(0, 4), "\x7f"
                                      "ELF");
}

TEST_F(HttpRequestTest, TheResultArrivesOnlyWhenTheQueueIsDrained) {
    server.Serve("/ok", {200, "body", {}, false});
    engine::MainThreadQueue queue;
    net::HttpRequest request(server.Address("/ok"), queue);
    ASSERT_TRUE(WaitPosted(queue));
    EXPECT_FALSE(request.IsDone()) << "finished on the worker, not yet handed over";
    EXPECT_EQ(request.Response().body, "");
    // One drain on this thread delivers both the done state and the body; until then the response
    // reads as empty.
    queue.Drain();
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Response().body, "body");
}

TEST_F(HttpRequestTest, ADroppedRequestClosesItsConnectionAndDeliversNothing) {
    // This path leaves the request without an answer, so it is still in flight when each case
    // drops it.
    server.Serve("/hang", {200, "", {}, true});
    enum class Drop { Cancel, Destroy, MoveOver };
    const struct {
        const char* name;
        Drop drop;
    } cases[] = {
        {"cancel", Drop::Cancel}, {"destroy", Drop::Destroy}, {"move over", Drop::MoveOver}};
    // Running total of silent connections closed, so the three cases wait for 1, 2 and 3.
    std::size_t dropped = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MainThreadQueue queue;
        const std::size_t seen = server.RequestsSeen(); // before the worker can reach the server
        // Held in an optional so that the destroy case can end it early, while the queue, declared
        // before it, lives on to be drained.
        std::optional<net::HttpRequest> request(std::in_place, server.Address("/hang"), queue);
        // Taken before the drop, so the outcome can still be asked for once the request itself is
        // gone.
        const engine::AsyncOperation operation = request->Operation();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Waits for the server to see the request, so that the drop hits an open transfer and not
        // one that never got as far as connecting.
        while (server.RequestsSeen() == seen && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GT(server.RequestsSeen(), seen) << "the request reached the server";

        switch (c.drop) {
        case Drop::Cancel:
            request->Cancel();
            break;
        case Drop::Destroy:
            request.reset();
            break;
        // Assigning over a running request must stop the old transfer. The new one has a scheme
        // that is not fetched, so it never reaches the server or its counts, and what it posts
        // does not touch the old operation.
        case Drop::MoveOver:
            *request = net::HttpRequest("unsupported:", queue);
            break;
        }
        EXPECT_TRUE(server.WaitForSilentClosed(++dropped));
        // Drained before the check, so a completion that was posted after all would run and be
        // noticed.
        queue.Drain();
        EXPECT_FALSE(operation.IsDone());
    }
}

TEST_F(HttpRequestTest, ACompletionAlreadyPostedIsDroppedWithItsRequest) {
    server.Serve("/ok", {200, "body", {}, false});
    engine::MainThreadQueue queue;
    std::optional<net::HttpRequest> request(std::in_place, server.Address("/ok"), queue);
    const engine::AsyncOperation operation = request->Operation();
    ASSERT_TRUE(WaitPosted(queue));
    // The completion is already in the queue at this point, so stopping the transfer is not
    // enough: the drain that follows must skip an entry whose request no longer exists.
    request.reset();
    queue.Drain();
    EXPECT_FALSE(operation.IsDone());
}

TEST_F(HttpRequestTest, AMovedRequestStillCompletes) {
    server.Serve("/ok", {200, "body", {}, false});
    engine::MainThreadQueue queue;
    net::HttpRequest first(server.Address("/ok"), queue);
    // Nothing has drained the queue yet, so the completion cannot have been delivered before the
    // move. Whether it is already posted or still to come, it has to find the request at its new
    // place.
    net::HttpRequest moved = std::move(first);
    ASSERT_TRUE(WaitDone(moved, queue));
    EXPECT_EQ(moved.Response().body, "body");
}

} // namespace
