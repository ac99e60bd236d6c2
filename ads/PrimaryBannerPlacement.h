// What the four banner placements of the primary network share: the banner view they hold (none,
// loading, loaded or failed), its loaded flag, the request that makes a new one and the handlers
// that log the network's reports with each placement's own texts. Depends on platform/ads only.
#pragma once

#include "platform/ads/PrimaryBannerView.h"
#include "platform/engine/Component.h"

#include <optional>
#include <string>

class PrimaryBannerPlacement : public engine::Component {
public:
    // The log line of each report; the failure text is followed by the network's message.
    struct Texts {
        const char* loaded;
        const char* failedToLoad;
        const char* opened;
        const char* closed;
        const char* leavingApplication;
    };
    static const Texts kPlainTexts;

    bool IsBannerLoaded() const { return loaded_; }
    const std::optional<adnet::PrimaryBannerView>& View() const { return view_; }

protected:
    explicit PrimaryBannerPlacement(const Texts& texts) : texts_(&texts) {}
    PrimaryBannerPlacement(const PrimaryBannerPlacement&) = default;

    // Makes a new banner the current one, listens to it and loads it; the network displays it
    // once loaded.
    void Request(std::string adUnitId, adnet::PrimaryBannerView::Size size,
                 adnet::PrimaryBannerView::Place place);
    // Destroys the banner, if any, and clears the view and the flag. True when there was one.
    bool DestroyView();
    // A banner whose load failed is destroyed, so the next show asks for a new one; kept, it
    // would stand in for a banner for the rest of the run.
    void DropFailedView();
    // The banner's text form; empty without one.
    std::string ViewText() const;

private:
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeavingApplication();

    const Texts* texts_; // one of the placements' static tables
    std::optional<adnet::PrimaryBannerView> view_;
    bool loaded_ = false;
    bool failed_ = false; // the current banner's load failed
};
