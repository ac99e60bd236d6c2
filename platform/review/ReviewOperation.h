// One asynchronous step of the review service (a request or a launch): done in a later frame
// with an error code and, for a successful request, a ticket. A handle: copies share one state.
#pragma once

#include "platform/engine/AsyncOperation.h"
#include "platform/review/ErrorCode.h"
#include "platform/review/ReviewTicket.h"

#include <memory>

namespace review {

class ReviewOperation {
public:
    // A routine can co_await this.
    const engine::AsyncOperation& Operation() const { return state_->operation; }
    bool IsDone() const { return state_->operation.IsDone(); }
    // Both meaningful once done.
    ErrorCode Error() const { return state_->error; }
    const ReviewTicket& Ticket() const { return state_->ticket; }

private:
    friend class ReviewService;
    friend class ReviewCard;

    ReviewOperation() : state_(std::make_shared<State>()) {}
    // Completes in the running engine's next queue drain; without an engine, never.
    void CompleteLater(ErrorCode error, ReviewTicket ticket = {}) const;

    struct State {
        engine::AsyncOperation operation;
        ErrorCode error = ErrorCode::NoError;
        ReviewTicket ticket;
    };
    std::shared_ptr<State> state_;
};

} // namespace review
