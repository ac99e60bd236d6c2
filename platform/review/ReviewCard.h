// The rating card while a front end draws it. Finishing it, rated or dismissed, ends the launch
// that showed it; a card dropped unfinished counts as dismissed, so a launch always ends.
#pragma once

#include "platform/review/ReviewOperation.h"

#include <memory>

namespace review {

class ReviewCard {
public:
    static constexpr int kMostStars = 5;

    // 1 to kMostStars; anything else is refused with a log line and the card stays up.
    void Rate(int stars);
    void Dismiss();
    bool IsFinished() const { return state_->finished; }

private:
    friend class ReviewService;
    explicit ReviewCard(ReviewOperation launch) : state_(std::make_shared<State>(launch)) {}

    struct State {
        explicit State(ReviewOperation launchOperation) : launch(launchOperation) {}
        State(const State&) = delete;
        State& operator=(const State&) = delete;
        ~State();
        void Finish(const char* how);

        ReviewOperation launch;
        bool finished = false;
    };
    std::shared_ptr<State> state_;
};

} // namespace review
