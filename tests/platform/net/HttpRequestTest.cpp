// HTTP GETs against a loopback server and file addresses: what each kind of answer reports,
// which addresses are never fetched, that results arrive only through the main-thread queue,
// and that a dropped request stops its transfer and delivers nothing.
#include "platform/net/HttpRequest.h"
#include "platform/net/FileAddress.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/RefusingPort.h"
#include "tests/support/TempFolder.h"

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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
        queue.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return request.IsDone();
}

bool WaitPosted(engine::MainThreadQueue& queue) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (queue.Pending() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return queue.Pending() > 0;
}

net::HttpResponse Fetch(const std::string& address) {
    engine::MainThreadQueue queue;
    net::HttpRequest request(address, queue);
    EXPECT_TRUE(WaitDone(request, queue)) << address;
    return request.Response();
}

struct HttpRequestTest : ::testing::Test {
    LoopbackHttpServer server;
};

TEST_F(HttpRequestTest, EachKindOfAnswerReportsItsErrorsAndBody) {
    server.Serve("/ok", {200, "{\"v\":1}", {}, false});
    server.Serve("/gone", {404, "not here", {}, false});
    server.Serve("/broken", {500, "", {}, false});
    server.Serve("/moved", {302, "", {"Location: /ok"}, false});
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const net::HttpResponse response = Fetch(c.address);
        EXPECT_EQ(response.networkError, c.networkError);
        EXPECT_EQ(response.httpError, c.httpError);
        EXPECT_EQ(response.Failed(), c.networkError || c.httpError);
        EXPECT_EQ(response.status, c.status);
        if (c.errorText == "<any>") {
            EXPECT_FALSE(response.errorText.empty());
        } else {
            EXPECT_EQ(response.errorText, c.errorText);
        }
        EXPECT_EQ(response.body, c.body);
    }
}

TEST_F(HttpRequestTest, OnlyHttpHttpsAndFileAddressesAreFetched) {
    const std::string port = server.Address("").substr(std::string("http://").size());
    const std::string refused[] = {"ftp://" + port + "/x",  "gopher://" + port + "/x",
                                   "dict://" + port + "/x", port + "/x",
                                   "/etc/hostname",         ""};
    for (const auto& address : refused) {
        SCOPED_TRACE(address);
        const net::HttpResponse response = Fetch(address);
        EXPECT_TRUE(response.networkError);
        EXPECT_EQ(response.errorText, "only http, https and file addresses can be fetched");
    }
    EXPECT_EQ(server.RequestsSeen(), 0u) << "none of them reached the server";

    // A web answer may not send the request on to a local file.
    server.Serve("/to-file", {302, "", {"Location: file:///etc/hostname"}, false});
    const net::HttpResponse redirected = Fetch(server.Address("/to-file"));
    EXPECT_TRUE(redirected.networkError);
    EXPECT_EQ(redirected.body, "");

    server.Serve("/upper", {200, "fine", {}, false});
    EXPECT_EQ(Fetch("HTTP" + server.Address("/upper").substr(4)).body, "fine");
}

TEST(FileAddressTest, FilesAreReadThroughTheirAddressWhateverTheirNames) {
    testing_support::TempFolder folder;
    const std::string name = "version 1%#?\xC3\xA9.json";
    folder.Plant(name, "{\"MPlatform\":[]}");
    const std::string address = net::FileAddress(folder / name);
    EXPECT_EQ(address.find_first_of(" #?"), std::string::npos) << address;

    const net::HttpResponse read = Fetch(address);
    EXPECT_FALSE(read.Failed()) << read.errorText;
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.body, "{\"MPlatform\":[]}");

    const net::HttpResponse missing = Fetch(net::FileAddress(folder / "absent.json"));
    EXPECT_TRUE(missing.networkError);
    EXPECT_FALSE(missing.errorText.empty());
}

TEST(FileAddressTest, AShippedFileIsFoundBesideTheProgram) {
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe");
    const net::HttpResponse read = Fetch(net::ShippedFileAddress(program.filename().string()));
    ASSERT_FALSE(read.Failed()) << read.errorText;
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
    queue.Drain();
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Response().body, "body");
}

TEST_F(HttpRequestTest, ADroppedRequestClosesItsConnectionAndDeliversNothing) {
    server.Serve("/hang", {200, "", {}, true});
    enum class Drop { Cancel, Destroy, MoveOver };
    const struct {
        const char* name;
        Drop drop;
    } cases[] = {
        {"cancel", Drop::Cancel}, {"destroy", Drop::Destroy}, {"move over", Drop::MoveOver}};
    std::size_t dropped = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MainThreadQueue queue;
        const std::size_t seen = server.RequestsSeen(); // before the worker can reach the server
        std::optional<net::HttpRequest> request(std::in_place, server.Address("/hang"), queue);
        const engine::AsyncOperation operation = request->Operation();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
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
        case Drop::MoveOver:
            *request = net::HttpRequest("unsupported:", queue);
            break;
        }
        EXPECT_TRUE(server.WaitForSilentClosed(++dropped));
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
    request.reset();
    queue.Drain();
    EXPECT_FALSE(operation.IsDone());
}

TEST_F(HttpRequestTest, AMovedRequestStillCompletes) {
    server.Serve("/ok", {200, "body", {}, false});
    engine::MainThreadQueue queue;
    net::HttpRequest first(server.Address("/ok"), queue);
    net::HttpRequest moved = std::move(first);
    ASSERT_TRUE(WaitDone(moved, queue));
    EXPECT_EQ(moved.Response().body, "body");
}

} // namespace
