// The in-app review flow against the store review service: the log lines of each outcome, the
// ticket dropped after a launch, and an attempt cut short by hiding the object.
#include "services/InAppReview.h"
#include "platform/review/ReviewService.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using review::ReviewService;

// Drives the flow by activating its object and then stepping the engine, and judges it by the log
// lines left behind. A test sets the behaviour of the review service first, calls Show to begin an
// attempt, and steps so that the routine can run. The service is reached through static calls that
// hold its behaviour, so it is reset before and after each test.
struct InAppReviewTest : ::testing::Test {
    testing_support::TestEngine t;
    engine::SceneObject* object = nullptr;

    InAppReviewTest() { ReviewService::Reset(); }
    ~InAppReviewTest() override { ReviewService::Reset(); }

    // The object is made inactive before the component is added, so that the activation at the end
    // begins the attempt, and not the adding. Later calls reuse the object, and a caller has to
    // hide it in between for the activation to be a change.
    InAppReview& Show() {
        if (!object) {
            object = &t->CreateObject("InAppReview");
            object->SetActive(false);
            object->Add<InAppReview>();
        }
        object->SetActive(true);
        return *object->Get<InAppReview>();
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& line : t.Log().Lines())
            texts.push_back(line.text);
        return texts;
    }
};

TEST_F(InAppReviewTest, EachOutcomeLogsItsSteps) {
    const struct {
        const char* name;
        ReviewService::Behaviour behaviour;
        std::vector<std::string> lines;
    } cases[] = {
        {"card shown",
         {},
         {"requestFlowOperationRoutine", "launchFlowOperationRoutine",
          "Review card: shown, with no window to draw it"}},
        {"request fails",
         {.failRequests = true},
         {"requestFlowOperationRoutine", "review info error: RequestFailed"}},
        {"launch fails",
         {.failLaunches = true},
         {"requestFlowOperationRoutine", "launchFlowOperationRoutine",
          "review launch error: LaunchFailed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReviewService::SetBehaviour(c.behaviour);
        // Rows share one engine. Emptying the store drops the record of an earlier card, and
        // clearing the log leaves just this row's lines to compare.
        t->Store().DeleteAll();
        t.Log().Clear();
        InAppReview& review = Show();
        t.Step(5);
        EXPECT_EQ(Texts(), c.lines);
        EXPECT_EQ(t->Routines().RunningCount(), 0u);
        EXPECT_TRUE(review.ReviewManager().has_value());
        EXPECT_TRUE(review.ReviewInfo().IsEmpty()) << "no ticket is kept after an attempt";
        object->SetActive(false);
    }
}

TEST_F(InAppReviewTest, EachShowingIsOneAttemptAndTheQuotaDecidesTheCard) {
    Show();
    t.Step(5);
    object->SetActive(false);
    Show();
    t.Step(5);
    EXPECT_EQ(t.Log().Count("requestFlowOperationRoutine"), 2u);
    EXPECT_EQ(t.Log().Count("launchFlowOperationRoutine"), 2u);
    // Both attempts request and launch, yet one card is shown: the store is not emptied between
    // them, so the second launch meets the record of the first.
    EXPECT_EQ(t.Log().Count("Review card: shown, with no window to draw it"), 1u);
    EXPECT_TRUE(t.Log().Contains("Review card: not shown"));
}

TEST_F(InAppReviewTest, HidingTheObjectDuringTheRequestStopsTheAttempt) {
    ReviewService::SetBehaviour({.holdRequests = true});
    Show();
    t.Step(5);
    object->SetActive(false);
    // The answer arrives after the hiding. A routine that had survived it would now go on to log
    // the launch line, and the comparison below would fail.
    ReviewService::AnswerHeldRequests();
    t.Step(5);
    EXPECT_EQ(Texts(), std::vector<std::string>{"requestFlowOperationRoutine"});
    EXPECT_FALSE(t->Store().Has(ReviewService::kLastCardDayKey)) << "no card was launched";

    ReviewService::SetBehaviour({});
    Show();
    t.Step(5);
    EXPECT_EQ(t.Log().Count("launchFlowOperationRoutine"), 1u) << "the next showing starts over";
}

TEST_F(InAppReviewTest, TheTicketIsKeptOnlyWhileTheCardIsUp) {
    std::vector<review::ReviewCard> cards;
    // With this presenter the card stays up until Dismiss is called, which leaves time to look at
    // the ticket before and after.
    ReviewService::SetCardPresenter([&](review::ReviewCard card) { cards.push_back(card); });
    InAppReview& review = Show();
    t.Step(5);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_FALSE(review.ReviewInfo().IsEmpty());
    cards[0].Dismiss();
    t.Step(5);
    EXPECT_TRUE(review.ReviewInfo().IsEmpty());
    EXPECT_EQ(t->Routines().RunningCount(), 0u);
}

} // namespace
