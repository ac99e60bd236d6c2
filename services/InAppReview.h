// The in-app review: each time its object is shown, asks the store's review service for a
// ticket and, with it, launches the rating card. Whether the card appears is the service's
// decision; the game only logs a failed step. Reaches the service through platform/review.
#pragma once

#include "platform/engine/Component.h"
#include "platform/review/ReviewClient.h"
#include "platform/review/ReviewTicket.h"

#include <optional>

class InAppReview : public engine::ComponentOf<InAppReview> {
public:
    void OnEnabled() override { StartRoutine(requestFlowOperationRoutine()); }

    engine::Routine requestFlowOperationRoutine();
    engine::Routine launchFlowOperationRoutine();

    const std::optional<review::ReviewClient>& ReviewManager() const { return _myReviewManager; }
    const review::ReviewTicket& ReviewInfo() const { return _myReviewInfo; }

private:
    std::optional<review::ReviewClient> _myReviewManager; // the client of the last request
    review::ReviewTicket _myReviewInfo;                   // kept for one launch
};
