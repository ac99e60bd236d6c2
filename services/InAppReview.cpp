/*
 * Runs the review as two chained routines: the first obtains a ticket, the second spends it on a
 * launch. They share the client and the ticket through members, and a failed request ends the
 * chain before the launch.
 */
#include "services/InAppReview.h"

#include "platform/engine/Log.h"
#include "platform/review/ReviewOperation.h"

#include <string>

engine::Routine InAppReview::requestFlowOperationRoutine() {
    engine::LogInfo("requestFlowOperationRoutine");
    _myReviewManager = review::ReviewClient();
    const review::ReviewOperation request = _myReviewManager->RequestReviewFlow();
    co_await request.Operation();
    if (request.Error() != review::ErrorCode::NoError) {
        engine::LogWarning("review info error: " + std::string(review::ErrorName(request.Error())));
        co_return;
    }
    // Must be stored before the launch routine starts, which reads the ticket from the member.
    _myReviewInfo = request.Ticket();
    StartRoutine(launchFlowOperationRoutine());
}

engine::Routine InAppReview::launchFlowOperationRoutine() {
    engine::LogInfo("launchFlowOperationRoutine");
    const review::ReviewOperation launch =
        _myReviewManager.value_or(review::ReviewClient()).LaunchReviewFlow(_myReviewInfo);
    co_await launch.Operation();
    _myReviewInfo = {}; // a ticket serves one launch
    if (launch.Error() != review::ErrorCode::NoError) {
        engine::LogWarning("review launch error: " +
                           std::string(review::ErrorName(launch.Error())));
        co_return;
    }
    co_await engine::NextFrame{};
}
