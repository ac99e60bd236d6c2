/*
 * Every way a card can end, rated, dismissed or dropped, meets in State::Finish, which completes
 * the launch with NoError once.
 */
#include "platform/review/ReviewCard.h"

#include "platform/engine/Log.h"

#include <string>

namespace review {

void ReviewCard::Rate(int stars) {
    if (stars < 1 || stars > kMostStars) {
        engine::LogWarning("Review card: " + std::to_string(stars) + " is not a rating from 1 to " +
                           std::to_string(kMostStars));
        return;
    }
    state_->Finish(
        ("rated " + std::to_string(stars) + " of " + std::to_string(kMostStars)).c_str());
}

void ReviewCard::Dismiss() {
    state_->Finish("dismissed");
}

// Runs when the last copy of the card goes; after Rate or Dismiss the finished flag makes this
// call do nothing.
ReviewCard::State::~State() {
    Finish("dropped unfinished, taken as dismissed");
}

void ReviewCard::State::Finish(const char* how) {
    if (finished) return;
    finished = true;
    engine::LogInfo(std::string("Review card: ") + how);
    launch.CompleteLater(ErrorCode::NoError);
}

} // namespace review
