// The store review service as this game's platform provides it: answers review-flow requests,
// keeps its own quota (at most one card in a set number of days, in its own store entry) and
// hands the card to the front end that draws it. One per process, as a store is; main thread.
#pragma once

#include "platform/review/ReviewCard.h"
#include "platform/review/ReviewOperation.h"
#include "platform/review/ReviewTicket.h"

#include <cstdint>
#include <functional>

namespace review {

class ReviewService {
public:
    // The service's own entry in the preference store: the day number of the last card.
    static constexpr const char* kLastCardDayKey = "reviewService.lastCardDay";
    // Configuration setting: whole days between two cards.
    static constexpr const char* kQuotaDaysSetting = "reviewQuotaDays";
    static constexpr int kDefaultQuotaDays = 30;

    // How the store answers; tests set it to drive each outcome.
    struct Behaviour {
        bool failRequests = false;
        bool failLaunches = false;
        bool holdRequests = false; // requests wait for AnswerHeldRequests
    };
    static void SetBehaviour(Behaviour behaviour);
    static void AnswerHeldRequests();
    // The front end that draws the card; without one a card counts as shown at once.
    static void SetCardPresenter(std::function<void(ReviewCard)> presenter);
    // A store that answers at once, without a presenter or held requests.
    static void Reset();

    // Days since 1970-01-01 in universal time: the quota's calendar.
    static std::int32_t DayNumber();

    // Used by ReviewClient.
    static ReviewOperation Request();
    static ReviewOperation Launch(const ReviewTicket& ticket);

private:
    struct State;
    static State& Current();
    static void Answer(const ReviewOperation& request);
    static int QuotaDays();
    static bool QuotaAllowsCard(std::int32_t today, int quotaDays);
};

} // namespace review
