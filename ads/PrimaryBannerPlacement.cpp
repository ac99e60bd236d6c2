/*
 * Holds one banner view at a time and follows it from request to destruction. A request builds the
 * view, subscribes the handlers and starts the load; the handlers then record the outcome in two
 * flags. The top banners' show methods act on the failure flag through DropFailedView, so a failed
 * view makes way for a new request.
 */
#include "ads/PrimaryBannerPlacement.h"

#include "platform/engine/Log.h"

const PrimaryBannerPlacement::Texts PrimaryBannerPlacement::kPlainTexts = {
    "HandleAdLoaded event received",
    "HandleFailedToReceiveAd event received with message: ",
    "HandleAdOpened event received",
    "HandleAdClosed event received",
    "HandleAdLeavingApplication event received",
};

void PrimaryBannerPlacement::Request(std::string adUnitId, adnet::PrimaryBannerView::Size size,
                                     adnet::PrimaryBannerView::Place place) {
    view_.emplace(std::move(adUnitId), size, place);
    // The failure mark belongs to the view just replaced; left set, the next DropFailedView would
    // destroy the new banner.
    failed_ = false;
    view_->Loaded().Subscribe<&PrimaryBannerPlacement::HandleAdLoaded>(*this);
    view_->FailedToLoad().Subscribe<&PrimaryBannerPlacement::HandleAdFailedToLoad>(*this);
    view_->Opening().Subscribe<&PrimaryBannerPlacement::HandleAdOpened>(*this);
    view_->Closed().Subscribe<&PrimaryBannerPlacement::HandleAdClosed>(*this);
    view_->LeavingApplication().Subscribe<&PrimaryBannerPlacement::HandleAdLeavingApplication>(
        *this);
    // Loading starts last, so every handler is already subscribed when the first report arrives.
    view_->Load(adnet::LoadOptions::Builder().Build());
}

bool PrimaryBannerPlacement::DestroyView() {
    // Read before the reset below, after which the view is empty in either case.
    const bool had = view_.has_value();
    if (view_) view_->Destroy();
    view_.reset();
    loaded_ = false;
    failed_ = false;
    return had;
}

void PrimaryBannerPlacement::DropFailedView() {
    if (failed_) DestroyView();
}

std::string PrimaryBannerPlacement::ViewText() const {
    return view_ ? view_->Describe() : "";
}

void PrimaryBannerPlacement::HandleAdLoaded() {
    engine::LogInfo(texts_->loaded);
    loaded_ = true;
}

void PrimaryBannerPlacement::HandleAdFailedToLoad(const std::string& message) {
    engine::LogInfo(texts_->failedToLoad + message);
    loaded_ = false;
    // Only marks the failure: the view stays held, and View() non-empty, until DropFailedView,
    // DestroyView or a new Request.
    failed_ = true;
}

void PrimaryBannerPlacement::HandleAdOpened() {
    engine::LogInfo(texts_->opened);
}

void PrimaryBannerPlacement::HandleAdClosed() {
    engine::LogInfo(texts_->closed);
}

void PrimaryBannerPlacement::HandleAdLeavingApplication() {
    engine::LogInfo(texts_->leavingApplication);
}
