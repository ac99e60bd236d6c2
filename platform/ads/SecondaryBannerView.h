// A banner of the secondary network for one placement. Registered with the scene object that
// hosts it, it reports only while that object exists. Once loaded it is displayed where it was
// last shown: at the top, at the bottom, or at an offset in the network's screen units (what the
// window front end draws). A value handle: copies are the same banner.
#pragma once

#include "platform/ads/AdHandle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace adnet {

class SecondaryBannerView : public AdHandle {
public:
    enum class Size { Strip50, Strip90, Box250 };
    enum class Position : std::int32_t { Custom = 0, Top = 1, Bottom = 2 };
    struct Placement {
        bool shown = false; // false until the first Show
        Position position = Position::Top;
        double x = 0, y = 0; // for Custom
    };

    // Every size the network offers, and the height of each.
    static std::vector<Size> AllSizes();
    static int HeightOf(Size size);

    // A new banner of the running engine's secondary network.
    SecondaryBannerView(std::string placementId, Size size);

    void RegisterWith(engine::SceneObject& host) const;
    void Load() const;
    // Loaded and not disposed.
    bool IsValid() const { return Ready(); }
    void Show(Position position) const; // Top or Bottom
    void Show(double x, double y) const;
    void Dispose() const { Object().MarkGone(); }

    engine::Event<>& Loaded() const;
    engine::Event<std::string>& FailedWithError() const;
    engine::Event<>& LoggingImpression() const;
    engine::Event<>& Clicked() const;

    // ---- what the front end draws
    Placement GetPlacement() const;
    Size GetSize() const;
    bool IsOnScreen() const;
    bool IsDisposed() const { return Object().IsGone(); }
    const std::string& PlacementId() const { return Object().UnitId(); }

    // ---- the network's side: the simulation, tests and the script driver report through these
    void ReportLoaded() const;
    void ReportFailedWithError(std::string error) const;
    void ReportImpression() const;
    void ReportClick() const;

private:
    friend class AdHandle;
    friend class SecondaryNetwork;
    struct Core;
    using AdHandle::AdHandle;
    static std::vector<SecondaryBannerView> AllOf(const NetworkSimulation& network);
    void ImpressionOnceShown() const;
};

} // namespace adnet
