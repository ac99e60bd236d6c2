// The store review service: requests and launches complete in a later frame with their error
// codes, the card quota (one card in a set number of days, in the service's own store entry),
// and a card drawn by a front end that ends its launch only when it is finished.
#include "platform/review/ReviewService.h"
#include "platform/review/ReviewClient.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using review::ErrorCode;
using review::ReviewService;

// Drives the review service through its client, frame by frame, in a test engine. A request yields
// an operation that later carries a ticket, and a launch spends that ticket on another operation;
// both are watched by stepping the engine. Whether a launch shows a card depends on the day kept
// in the store and the quota setting, and a presenter can take over the card. Behaviour and
// presenter are set on the service itself and not on the client, so they are shared and the
// fixture resets them around each test.
struct ReviewServiceTest : ::testing::Test {
    testing_support::TestEngine t;
    review::ReviewClient client;

    // Reset on both sides, so that a test neither inherits a held or failing store nor leaves its
    // own presenter behind.
    ReviewServiceTest() { ReviewService::Reset(); }
    ~ReviewServiceTest() override { ReviewService::Reset(); }

    // Steps one frame itself, since the request is not done within the call. It expects success,
    // so call it while requests are neither failing nor held.
    review::ReviewTicket Ticket() {
        const review::ReviewOperation request = client.RequestReviewFlow();
        t.Step();
        EXPECT_EQ(request.Error(), ErrorCode::NoError);
        return request.Ticket();
    }
    // An absent entry gives nullopt, which keeps "no card yet" apart from any stored day number.
    std::optional<std::int32_t> LastCardDay() {
        if (!t->Store().Has(ReviewService::kLastCardDayKey)) return std::nullopt;
        return t->Store().GetInt(ReviewService::kLastCardDayKey);
    }
};

TEST_F(ReviewServiceTest, RequestsCompleteInALaterFrameWithATicketOrTheirError) {
    const review::ReviewOperation granted = client.RequestReviewFlow();
    EXPECT_FALSE(granted.IsDone()) << "never within the call";
    t.Step();
    ASSERT_TRUE(granted.IsDone());
    EXPECT_EQ(granted.Error(), ErrorCode::NoError);
    EXPECT_FALSE(granted.Ticket().IsEmpty());

    ReviewService::SetBehaviour({.failRequests = true});
    const review::ReviewOperation refused = client.RequestReviewFlow();
    t.Step();
    ASSERT_TRUE(refused.IsDone());
    EXPECT_EQ(refused.Error(), ErrorCode::RequestFailed);
    EXPECT_TRUE(refused.Ticket().IsEmpty());
    EXPECT_EQ(review::ErrorName(refused.Error()), "RequestFailed");
}

TEST_F(ReviewServiceTest, HeldRequestsWaitUntilTheStoreAnswers) {
    ReviewService::SetBehaviour({.holdRequests = true});
    const review::ReviewOperation request = client.RequestReviewFlow();
    // Many frames pass without an answer, which shows that time alone does not complete a held
    // request.
    t.Step(50);
    EXPECT_FALSE(request.IsDone());
    ReviewService::AnswerHeldRequests();
    t.Step();
    EXPECT_TRUE(request.IsDone());
    EXPECT_FALSE(request.Ticket().IsEmpty());
}

TEST_F(ReviewServiceTest, ALaunchFailsWithoutATicketOrWhenTheStoreFails) {
    // Taken before the store is made to fail, so the second launch has a good ticket and can fail
    // only because of the store. The first launch is made with an empty ticket.
    const review::ReviewTicket ticket = Ticket();
    const review::ReviewOperation noTicket = client.LaunchReviewFlow({});
    ReviewService::SetBehaviour({.failLaunches = true});
    const review::ReviewOperation storeFailed = client.LaunchReviewFlow(ticket);
    t.Step();
    for (const auto& launch : {noTicket, storeFailed}) {
        ASSERT_TRUE(launch.IsDone());
        EXPECT_EQ(launch.Error(), ErrorCode::LaunchFailed);
    }
    EXPECT_EQ(LastCardDay(), std::nullopt) << "no card was shown";
}

// A card is due once today minus the stored day reaches the quota: 30 days ago with a quota of 30
// is shown, 29 is not. A quota of 0 allows another card on the same day, and "ten" falls back to
// 30, so 29 days is still too soon.
TEST_F(ReviewServiceTest, AtMostOneCardIsShownInTheQuotaDays) {
    const std::int32_t today = ReviewService::DayNumber();
    const struct {
        const char* name;
        std::optional<std::int32_t> lastCard;
        const char* quotaSetting; // null: the default of 30 days
        bool shown;
    } cases[] = {
        {"never shown", std::nullopt, nullptr, true},
        {"30 days ago", today - 30, nullptr, true},
        {"29 days ago", today - 29, nullptr, false},
        {"today", today, nullptr, false},
        {"today, no quota", today, "0", true},
        {"6 days ago, 7-day quota", today - 6, "7", false},
        {"7 days ago, 7-day quota", today - 7, "7", true},
        {"bad setting takes 30 days", today - 29, "ten", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Engine, store and log are shared by all the cases, so each one starts by clearing the
        // stored day. The setting is written every time too, a null as "30", or an earlier "0" or
        // "7" would carry over.
        t->Store().Delete(ReviewService::kLastCardDayKey);
        if (c.lastCard) t->Store().SetInt(ReviewService::kLastCardDayKey, *c.lastCard);
        t->Config().Set(ReviewService::kQuotaDaysSetting, c.quotaSetting ? c.quotaSetting : "30");
        t.Log().Clear();

        const review::ReviewOperation launch = client.LaunchReviewFlow(Ticket());
        t.Step();
        // The expectations were worked out from the day read at the start, so a run that crosses
        // into the next day proves nothing and is skipped.
        if (ReviewService::DayNumber() != today) GTEST_SKIP() << "the day changed meanwhile";
        ASSERT_TRUE(launch.IsDone());
        EXPECT_EQ(launch.Error(), ErrorCode::NoError) << "a skipped card is no error";
        EXPECT_EQ(t.Log().Contains("Review card: shown"), c.shown);
        // A shown card stores today; a skipped one must leave the old day as it was, or each
        // attempt would push the next card further away.
        EXPECT_EQ(LastCardDay(), c.shown ? std::optional(today) : c.lastCard);
    }
    t->Config().Set(ReviewService::kQuotaDaysSetting, "-2");
    const review::ReviewOperation launch = client.LaunchReviewFlow(Ticket());
    // No frame is stepped after the launch, so the warning must already be in the log when the
    // call returns.
    EXPECT_TRUE(t.Log().Contains("reviewQuotaDays \"-2\" is not a whole number of days; using 30"));
}

TEST_F(ReviewServiceTest, ADrawnCardEndsItsLaunchOnlyWhenFinished) {
    std::optional<review::ReviewCard> drawn;
    // Keeping a copy of the card holds the launch open after the presenter returns. The presenter
    // runs within the launch call, as the check before the first step shows.
    ReviewService::SetCardPresenter([&](review::ReviewCard card) { drawn = card; });
    const review::ReviewOperation launch = client.LaunchReviewFlow(Ticket());
    ASSERT_TRUE(drawn.has_value());
    t.Step(20);
    EXPECT_FALSE(launch.IsDone()) << "the card is still up";

    // A rating outside 1 to 5 is logged and leaves the card open, so the valid rating below can
    // still finish it.
    drawn->Rate(9);
    t.Step();
    EXPECT_FALSE(launch.IsDone());
    EXPECT_TRUE(t.Log().Contains("Review card: 9 is not a rating from 1 to 5"));

    drawn->Rate(4);
    t.Step();
    ASSERT_TRUE(launch.IsDone());
    EXPECT_EQ(launch.Error(), ErrorCode::NoError);
    EXPECT_TRUE(t.Log().Contains("Review card: rated 4 of 5"));
}

TEST_F(ReviewServiceTest, ACardDroppedUnfinishedCountsAsDismissed) {
    // This presenter keeps no copy, so nobody is left who could finish the card. The launch must
    // then end by itself, or its caller would wait for ever.
    ReviewService::SetCardPresenter([](review::ReviewCard) {});
    const review::ReviewOperation launch = client.LaunchReviewFlow(Ticket());
    t.Step();
    ASSERT_TRUE(launch.IsDone()) << "a launch always ends";
    EXPECT_TRUE(t.Log().Contains("Review card: dropped unfinished, taken as dismissed"));
}

} // namespace
