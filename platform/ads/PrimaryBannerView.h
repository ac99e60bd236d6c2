// A banner of the primary network at a fixed place on the screen. It loads with a request and is
// displayed by the network once loaded, until it is hidden or destroyed; its place, size and
// visibility are what the window front end draws. A value handle: copies are the same banner.
#pragma once

#include "platform/ads/AdHandle.h"
#include "platform/ads/LoadOptions.h"

#include <string>
#include <string_view>
#include <vector>

namespace adnet {

class PrimaryBannerView : public AdHandle {
public:
    enum class Place { TopLeft, TopCentre, TopRight, BottomLeft, BottomRight };
    struct Size {
        int width = 0;
        int height = 0;
        friend bool operator==(Size, Size) = default;
    };
    static constexpr Size kBannerSize{320, 50};
    static constexpr Size kRectangleSize{300, 250};

    // A new banner of the running engine's primary network.
    PrimaryBannerView(std::string adUnitId, Size size, Place place);

    void Load(const LoadOptions& options) const;
    void Show() const;
    void Hide() const;
    void Destroy() const;
    // Its network, number, unit, size and place, for log lines.
    std::string Describe() const;

    engine::Event<>& Loaded() const;
    engine::Event<std::string>& FailedToLoad() const;
    engine::Event<>& Opening() const;
    engine::Event<>& Closed() const;
    engine::Event<>& LeavingApplication() const;

    // ---- what the front end draws
    Size GetSize() const;
    Place GetPlace() const;
    bool IsVisible() const; // not hidden; it is on screen only once loaded as well
    bool IsOnScreen() const;
    bool IsDestroyed() const { return Object().IsGone(); }
    const std::string& AdUnitId() const { return Object().UnitId(); }

    // ---- the network's side: the simulation, tests and the script driver report through these
    void ReportLoaded() const;
    void ReportFailedToLoad(std::string message) const;
    void ReportOpening() const;
    void ReportClosed() const;
    void ReportLeavingApplication() const;

private:
    friend class AdHandle;
    friend class PrimaryNetwork;
    struct Core;
    using AdHandle::AdHandle;
    // The ones of this kind that someone still holds, oldest first.
    static std::vector<PrimaryBannerView> AllOf(const NetworkSimulation& network);
};

std::string_view PlaceName(PrimaryBannerView::Place place);

} // namespace adnet
