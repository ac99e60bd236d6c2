// A client of the store review service: asks for a review flow and launches it. Each call is an
// asynchronous operation; the client itself holds nothing, the service keeps the quota.
#pragma once

#include "platform/review/ReviewOperation.h"
#include "platform/review/ReviewTicket.h"

namespace review {

class ReviewClient {
public:
    // Completes with NoError and a ticket, or with RequestFailed.
    ReviewOperation RequestReviewFlow() const;
    // Completes once the card has been shown and finished, or skipped by the service's quota
    // (both NoError), or with LaunchFailed (no ticket, or the store failed).
    ReviewOperation LaunchReviewFlow(const ReviewTicket& ticket) const;
};

} // namespace review
