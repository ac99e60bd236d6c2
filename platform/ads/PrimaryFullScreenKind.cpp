/*
 * Ties the load and the reports of a full-screen ad to the events in its core, pairing each report
 * with a short text and one event.
 */
#include "platform/ads/PrimaryFullScreenKind.h"

namespace adnet {

void PrimaryFullScreenKind::BeginLoad() const {
    // The callbacks copy the handle as this base type, which is enough because the load reports
    // use only events declared in the base Core.
    Object().BeginLoad([ad = *this] { ad.ReportLoaded(); },
                       [ad = *this](const std::string& error) { ad.ReportFailedToLoad(error); });
}

engine::Event<>& PrimaryFullScreenKind::Loaded() const {
    return As<Core>().loaded;
}
engine::Event<std::string>& PrimaryFullScreenKind::FailedToLoad() const {
    return As<Core>().failed;
}
engine::Event<>& PrimaryFullScreenKind::Opening() const {
    return As<Core>().opening;
}
engine::Event<>& PrimaryFullScreenKind::Closed() const {
    return As<Core>().closed;
}
engine::Event<>& PrimaryFullScreenKind::LeavingApplication() const {
    return As<Core>().leaving;
}

void PrimaryFullScreenKind::ReportLoaded() const {
    TellLoaded("loaded", Loaded());
}
void PrimaryFullScreenKind::ReportFailedToLoad(std::string message) const {
    TellFailed("failed to load", FailedToLoad(), std::move(message));
}
void PrimaryFullScreenKind::ReportOpening() const {
    Tell("opening", Opening());
}
void PrimaryFullScreenKind::ReportClosed() const {
    // Closing goes through TellShowEnded, not Tell, because it ends the show; opening and leaving
    // the application do not.
    TellShowEnded("closed", Closed());
}
void PrimaryFullScreenKind::ReportLeavingApplication() const {
    Tell("leaving the application", LeavingApplication());
}

} // namespace adnet
