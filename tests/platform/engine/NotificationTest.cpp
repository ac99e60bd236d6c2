/*
 * Subscribes handlers to a notification, raises it and compares the calls that arrive. Handlers
 * are either member functions bound to a component or free callables known by a token, and they
 * run in subscription order. The notification and the list of calls are static and shared by all
 * tests, so the fixture empties both first. The difficult cases are subscribers that are destroyed
 * and handlers that unsubscribe in the middle of a raise.
 */
#include "tests/support/TestEngine.h"

#include "platform/engine/Notification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::TestEngine;

std::vector<std::string> gCalls;

struct Fader : engine::ComponentOf<Fader> {
    std::string name;
    // Belongs to the class and not to an instance, so it outlives each test's engine and the
    // components subscribed to it.
    static inline engine::Notification fadeIn;
    void FadeIn() { gCalls.push_back(name + ".in"); }
    void Other() { gCalls.push_back(name + ".other"); }
    // As the revive offer does when it closes on a completed video.
    void FadeInOnce() {
        gCalls.push_back(name + ".once");
        fadeIn.Unsubscribe<&Fader::FadeInOnce>(*this);
    }
};

struct NotificationTest : ::testing::Test {
    TestEngine t;
    NotificationTest() {
        gCalls.clear();
        // Without this, handlers subscribed by an earlier test would still be listed, bound to
        // components of an engine that no longer exists.
        Fader::fadeIn.Clear();
    }
    Fader& Make(std::string name) {
        // The name is passed on as it is here and moved only in the next line, where it is needed
        // for the last time.
        auto& f = t->CreateObject(name).Add<Fader>();
        f.name = std::move(name);
        return f;
    }
};

TEST_F(NotificationTest, HandlersRunInSubscriptionOrder) {
    auto& a = Make("a");
    auto& b = Make("b");
    Fader::fadeIn.Subscribe<&Fader::FadeIn>(b);
    Fader::fadeIn.Subscribe<&Fader::FadeIn>(a);
    Fader::fadeIn.Raise();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b.in", "a.in"}));
}

TEST_F(NotificationTest, UnsubscribeRemovesExactlyThatHandler) {
    auto& a = Make("a");
    auto& b = Make("b");
    Fader::fadeIn.Subscribe<&Fader::FadeIn>(a);
    Fader::fadeIn.Subscribe<&Fader::Other>(a);
    Fader::fadeIn.Subscribe<&Fader::FadeIn>(b);
    // A handler is identified by member and object together, so a's Other and b's FadeIn both
    // stay.
    Fader::fadeIn.Unsubscribe<&Fader::FadeIn>(a);
    Fader::fadeIn.Unsubscribe<&Fader::FadeIn>(a); // nothing left to remove
    Fader::fadeIn.Raise();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.other", "b.in"}));
}

TEST_F(NotificationTest, RaisingWithoutSubscribersDoesNothing) {
    Fader::fadeIn.Raise();
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(NotificationTest, ADestroyedSubscriberIsSkipped) {
    auto& a = Make("a");
    Fader::fadeIn.Subscribe<&Fader::FadeIn>(a);
    t->Destroy(a.Object());
    // Raised before the frame ends, when the destruction has been asked for but no Step has
    // completed it.
    Fader::fadeIn.Raise();
    EXPECT_TRUE(gCalls.empty());
    t.Step();
    Fader::fadeIn.Raise(); // memory gone by now: still skipped
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(NotificationTest, AHandlerMayUnsubscribeWhileRaised) {
    int runs = 0;
    // Captured by reference and declared first: the handler reads it only when raised, by which
    // time Subscribe has returned the real value.
    std::uint64_t token = 0;
    token = Fader::fadeIn.Subscribe([&] {
        ++runs;
        Fader::fadeIn.Unsubscribe(token);
    });
    Fader::fadeIn.Raise();
    Fader::fadeIn.Raise();
    EXPECT_EQ(runs, 1);
}

TEST_F(NotificationTest, TheNextHandlerStillRunsWhenTheFirstUnsubscribesDuringTheRaise) {
    auto& a = Make("a");
    auto& b = Make("b");
    Fader::fadeIn.Subscribe<&Fader::FadeInOnce>(a);
    Fader::fadeIn.Subscribe<&Fader::FadeIn>(b);
    // a takes itself out of the list while it is being walked, and b must not slip past the walk.
    // The second raise then reaches b alone, giving one "a.once" and two "b.in".
    Fader::fadeIn.Raise();
    Fader::fadeIn.Raise();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.once", "b.in", "b.in"}));
}

} // namespace
