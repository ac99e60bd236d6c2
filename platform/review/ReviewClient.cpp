/*
 * Forwards both calls to ReviewService's static functions, so all clients share its one state and
 * quota.
 */
#include "platform/review/ReviewClient.h"

#include "platform/review/ReviewService.h"

namespace review {

ReviewOperation ReviewClient::RequestReviewFlow() const {
    return ReviewService::Request();
}

ReviewOperation ReviewClient::LaunchReviewFlow(const ReviewTicket& ticket) const {
    return ReviewService::Launch(ticket);
}

} // namespace review
