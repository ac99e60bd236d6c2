/*
 * Decides how each request and launch ends. A request gets a ticket or a failure, straight away or
 * when AnswerHeldRequests runs; a launch takes that ticket, passes the quota check and hands a
 * ReviewCard to the presenter, where finishing the card completes the launch. One static State
 * carries the behaviour, presenter, held requests and ticket counter, while the last card's day
 * lives in the engine's preference store.
 */
#include "platform/review/ReviewService.h"

#include "platform/engine/Engine.h"

#include <charconv>
#include <chrono>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace review {

struct ReviewService::State {
    Behaviour behaviour;
    std::function<void(ReviewCard)> presenter;
    std::vector<ReviewOperation> held;
    std::uint64_t lastTicket = 0;
};

ReviewService::State& ReviewService::Current() {
    static State state;
    return state;
}

void ReviewService::SetBehaviour(Behaviour behaviour) {
    Current().behaviour = behaviour;
}

void ReviewService::AnswerHeldRequests() {
    // The list is emptied before any answer goes out, and Answer looks at failRequests now, not at
    // the setting in force when the request came.
    std::vector<ReviewOperation> held = std::exchange(Current().held, {});
    for (const ReviewOperation& request : held)
        Answer(request);
}

void ReviewService::SetCardPresenter(std::function<void(ReviewCard)> presenter) {
    Current().presenter = std::move(presenter);
}

// Held requests are forgotten without an answer, and tickets count from 1 again.
void ReviewService::Reset() {
    Current() = State{};
}

std::int32_t ReviewService::DayNumber() {
    using namespace std::chrono;
    return static_cast<std::int32_t>(floor<days>(system_clock::now()).time_since_epoch().count());
}

ReviewOperation ReviewService::Request() {
    ReviewOperation request;
    State& state = Current();
    if (state.behaviour.holdRequests) {
        state.held.push_back(request);
    } else {
        Answer(request);
    }
    return request;
}

void ReviewService::Answer(const ReviewOperation& request) {
    State& state = Current();
    if (state.behaviour.failRequests) {
        request.CompleteLater(ErrorCode::RequestFailed);
    } else {
        // Incremented first, so ids start at 1; 0 marks an empty ticket.
        request.CompleteLater(ErrorCode::NoError, ReviewTicket(++state.lastTicket));
    }
}

ReviewOperation ReviewService::Launch(const ReviewTicket& ticket) {
    ReviewOperation launch;
    const State& state = Current();
    if (ticket.IsEmpty() || state.behaviour.failLaunches) {
        launch.CompleteLater(ErrorCode::LaunchFailed);
        return launch;
    }
    const std::int32_t today = DayNumber();
    const int quotaDays = QuotaDays();
    if (!QuotaAllowsCard(today, quotaDays)) {
        engine::LogInfo("Review card: not shown, the last one was less than " +
                        std::to_string(quotaDays) + " days ago");
        launch.CompleteLater(ErrorCode::NoError);
        return launch;
    }
    // Written before the presenter runs, so the card uses up the quota however it ends.
    engine::Engine::Current().Store().SetInt(kLastCardDayKey, today);
    if (state.presenter) {
        state.presenter(ReviewCard(launch));
    } else {
        engine::LogInfo("Review card: shown, with no window to draw it");
        launch.CompleteLater(ErrorCode::NoError);
    }
    return launch;
}

int ReviewService::QuotaDays() {
    const std::string text = engine::Engine::Current().Config().Text(
        kQuotaDaysSetting, std::to_string(kDefaultQuotaDays));
    int days = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), days);
    // The whole text must be a number: "30 days" stops early, "-5" is negative, and both fall back
    // to the default of 30.
    if (error != std::errc() || end != text.data() + text.size() || days < 0) {
        engine::LogWarning(std::string(kQuotaDaysSetting) + " \"" + text +
                           "\" is not a whole number of days; using " +
                           std::to_string(kDefaultQuotaDays));
        return kDefaultQuotaDays;
    }
    return days;
}

bool ReviewService::QuotaAllowsCard(std::int32_t today, int quotaDays) {
    const engine::PreferenceStore& store = engine::Engine::Current().Store();
    if (!store.Has(kLastCardDayKey)) return true;
    constexpr std::int32_t kNotADay = std::numeric_limits<std::int32_t>::min();
    const std::int32_t last = store.GetInt(kLastCardDayKey, kNotADay);
    if (last == kNotADay) {
        engine::LogWarning(std::string("Review card: the entry ") + kLastCardDayKey +
                           " is not a day number and is ignored");
        return true;
    }
    // With a quota of 30 and the last card on day 20000, day 20029 gives 29 and is refused, while
    // day 20030 is allowed. Subtracting in 64 bits cannot overflow, whatever day was stored.
    return static_cast<std::int64_t>(today) - last >= quotaDays;
}

} // namespace review
