/*
 * Puts loaded ads up and queues what happens to them as reports; a load or show outcome changes
 * the ad's state when its report runs, not when it is queued.
 */
#include "platform/ads/AdHandle.h"

// Report() keeps the object alive until its report has run, so the reports below reach it
// through a plain pointer.

namespace adnet {

// False can also mean the ad is up under the manual policy, with no end for the caller to plan.
// The background check comes first because BeginShow spends the ad.
bool AdHandle::PutUp(std::function<void()> showAgain) const {
    if (object_->HeldInBackground(std::move(showAgain))) return false;
    if (!object_->BeginShow()) return false;
    auto network = object_->Network();
    return network && network->Policy().automatic;
}

// The event is captured by reference, so it must outlive the queued report.
void AdHandle::Tell(std::string what, engine::Event<>& event) const {
    object_->Report(std::move(what), [&event] { event.Raise(); });
}

void AdHandle::TellLoaded(std::string what, engine::Event<>& event,
                          std::function<void()> after) const {
    object_->Report(std::move(what), [o = object_.get(), &event, after = std::move(after)] {
        o->SetState(LoadState::Loaded);
        event.Raise();
        if (after) after();
    });
}

void AdHandle::TellFailed(std::string what, engine::Event<std::string>& event,
                          std::string error) const {
    object_->Report(std::move(what), [o = object_.get(), &event, error = std::move(error)] {
        o->SetState(LoadState::Failed);
        event.Raise(error);
    });
}

void AdHandle::TellShowEnded(std::string what, engine::Event<>& event) const {
    // The show ends before the event is raised, so a handler asking IsShowing already gets false.
    object_->Report(std::move(what), [o = object_.get(), &event] {
        o->EndShowing();
        event.Raise();
    });
}

} // namespace adnet
