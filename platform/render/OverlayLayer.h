// What the front end draws over the game's canvas and what it does with clicks there: the
// loading screen with its progress bar, the simulated networks' banners at their places and
// sizes, a shown full-screen ad (interstitial, or rewarded video with its countdown) with its
// close button, which reports the close to its network, and the review card (rate or not now).
// No GPU: panels in canvas units.
#pragma once

#include "platform/engine/Color.h"
#include "platform/render/UiLayout.h"
#include "platform/review/ReviewCard.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace render {

class OverlayLayer {
public:
    struct Panel {
        UiLayout::Rect rect;
        engine::Color color;
        std::string text; // centred in the rect; empty: a plain fill
        float fontSize = 0;
    };
    static constexpr float kCloseSize = 64.0f; // canvas units, at the top right corner

    // Rebuilt each frame from the world as it stands.
    void Build(engine::Engine& world, engine::Vector2 canvasSize);
    const std::vector<Panel>& Panels() const { return panels_; }
    // A full-screen ad or the loading screen is up: pointers reach nothing under it.
    bool CoversScreen() const { return covers_; }
    // What the overlay shows at a canvas point, topmost first ("the review card", "the loading
    // screen", "a full-screen ad", "a banner ad"); none where the canvas shows through.
    std::optional<std::string> CoverAt(engine::Vector2 at) const;
    // The close button of the shown ad, if one is up.
    std::optional<UiLayout::Rect> CloseButton() const;
    // A click at a canvas point: closes the shown ad when on its close button. True when the
    // overlay took the click (anywhere while it covers the screen).
    bool Click(engine::Vector2 at);
    // The review service's card, drawn until rated or dismissed.
    void PresentReview(review::ReviewCard card) { review_ = std::move(card); }
    // Where the card's star for `stars` (1..5) and its "Not now" are, while it is up.
    std::optional<UiLayout::Rect> ReviewStar(int stars) const;
    std::optional<UiLayout::Rect> ReviewDismiss() const;
    // Seconds left before the shown rewarded video earns its reward; none for other ads.
    std::optional<double> RewardCountdown() const { return countdown_; }

private:
    struct Shown {
        std::string key; // which show, so a new one restarts the countdown
        bool rewarded = false;
        double seconds = 0; // the network's show length: the reward's countdown
        std::function<void(bool earned)> close;
    };
    std::optional<Shown> FindShown(engine::Engine& world) const;
    void AddBanners(engine::Engine& world, engine::Vector2 canvasSize);
    void AddReview(engine::Vector2 canvasSize);

    std::vector<Panel> panels_;
    bool covers_ = false;
    std::string cover_; // what covers the screen, when covers_
    std::vector<UiLayout::Rect> banners_;
    std::optional<Shown> shown_;
    std::string closedKey_; // closed by the player; its network may still show it a frame
    double shownSince_ = 0;
    std::optional<double> countdown_;
    std::optional<UiLayout::Rect> close_;
    std::optional<review::ReviewCard> review_;
    engine::Vector2 canvas_;
};

} // namespace render
