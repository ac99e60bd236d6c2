// The rewarded video's countdown runs on unscaled time from the frame the show was first seen,
// as long as the network keeps a show up; closing it before the end earns nothing.
#include "platform/render/OverlayLayer.h"

#include "platform/ads/NetworkSimulation.h"
#include "platform/ads/PrimaryNetwork.h"
#include "platform/ads/SecondaryNetwork.h"
#include "platform/ads/VideoNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/loading/LoadingScreen.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

const engine::Color kShade{0.05f, 0.05f, 0.08f, 0.96f};
const engine::Color kAdFill{0.15f, 0.35f, 0.6f, 1.0f};
const engine::Color kBanner{0.95f, 0.8f, 0.2f, 1.0f};
const engine::Color kText{1, 1, 1, 1};
const engine::Color kDark{0.1f, 0.1f, 0.1f, 1.0f};

// Takes a corner and a size; y grows upward, so (0, 0) is the bottom left of the canvas.
UiLayout::Rect At(float x0, float y0, float width, float height) {
    return {x0, y0, x0 + width, y0 + height};
}

UiLayout::Rect PrimaryPlace(adnet::PrimaryBannerView::Place place, float w, float h,
                            engine::Vector2 canvas) {
    using Place = adnet::PrimaryBannerView::Place;
    switch (place) {
    case Place::TopLeft:
        return At(0, canvas.y - h, w, h);
    case Place::TopCentre:
        return At((canvas.x - w) / 2, canvas.y - h, w, h);
    case Place::TopRight:
        return At(canvas.x - w, canvas.y - h, w, h);
    case Place::BottomLeft:
        return At(0, 0, w, h);
    case Place::BottomRight:
        return At(canvas.x - w, 0, w, h);
    }
    return At(0, 0, w, h);
}

double ShowSeconds(adnet::NetworkSimulation& simulation) {
    return simulation.Policy().showSeconds;
}

} // namespace

// Returns the first show found, asking the primary network, then the secondary, then the video
// network. `key` lets Build recognise the same show from frame to frame, and `close` ends it on
// the network it came from.
std::optional<OverlayLayer::Shown> OverlayLayer::FindShown(engine::Engine&) const {
    if (adnet::PrimaryNetwork* primary = adnet::PrimaryNetwork::Find()) {
        // The closer captures its own copy of `ad`, so it can be called long after this loop has
        // ended. It ignores its argument, as these ads carry no reward.
        for (const adnet::PrimaryFullScreenAd& ad : primary->FullScreenAds())
            if (ad.IsShowing())
                return Shown{"primary " + std::to_string(ad.Serial()), false, 0,
                             [ad](bool) { ad.EndShow(); }};
        const adnet::PrimaryRewardedVideo video = primary->SharedRewardedVideo();
        if (video.IsShowing())
            return Shown{"primary video", true, ShowSeconds(primary->Simulation()),
                         [video](bool earned) { video.EndShow(earned); }};
    }
    if (adnet::SecondaryNetwork* secondary = adnet::SecondaryNetwork::Find()) {
        for (const adnet::SecondaryFullScreenAd& ad : secondary->FullScreenAds())
            if (ad.IsShowing())
                return Shown{"secondary " + std::to_string(ad.Serial()), false, 0,
                             [ad](bool) { ad.EndShow(); }};
        for (const adnet::SecondaryRewardedVideo& video : secondary->RewardedVideos())
            if (video.IsShowing())
                return Shown{"secondary video " + std::to_string(video.Serial()), true,
                             ShowSeconds(secondary->Simulation()),
                             [video](bool earned) { video.EndShow(earned); }};
    }
    if (adnet::VideoNetwork* network = adnet::VideoNetwork::Find()) {
        if (std::optional<std::string> placement = network->ShowingPlacement()) {
            // Every placement but the default one counts as rewarded and so gets a countdown.
            const bool rewarded = *placement != adnet::VideoNetwork::kDefaultPlacement;
            return Shown{"video " + *placement, rewarded, ShowSeconds(network->Simulation()),
                         [placement = *placement](bool earned) {
                             // Looks the network up again when the show is closed, so no pointer
                             // is kept between frames.
                             if (adnet::VideoNetwork* n = adnet::VideoNetwork::Find())
                                 n->EndShow(placement, earned);
                         }};
        }
    }
    return std::nullopt;
}

// Build calls this first, so banners lie beneath every other panel. They leave `covers_` alone,
// and clicks beside or on them still reach the game.
void OverlayLayer::AddBanners(engine::Engine&, engine::Vector2 canvas) {
    if (adnet::PrimaryNetwork* primary = adnet::PrimaryNetwork::Find()) {
        for (const adnet::PrimaryBannerView& banner : primary->Banners()) {
            if (!banner.IsOnScreen()) continue;
            const auto size = banner.GetSize();
            const auto w = static_cast<float>(size.width), h = static_cast<float>(size.height);
            panels_.push_back({PrimaryPlace(banner.GetPlace(), w, h, canvas), kBanner, "Ad", 20});
        }
    }
    if (adnet::SecondaryNetwork* secondary = adnet::SecondaryNetwork::Find()) {
        for (const adnet::SecondaryBannerView& banner : secondary->Banners()) {
            if (!banner.IsOnScreen()) continue;
            const auto h =
                static_cast<float>(adnet::SecondaryBannerView::HeightOf(banner.GetSize()));
            const float w =
                banner.GetSize() == adnet::SecondaryBannerView::Size::Box250 ? 300 : 320;
            const adnet::SecondaryBannerView::Placement place = banner.GetPlacement();
            // Top centre is the starting value, which the two tests below replace for the bottom
            // and custom positions.
            UiLayout::Rect rect = At((canvas.x - w) / 2, canvas.y - h, w, h);
            if (place.position == adnet::SecondaryBannerView::Position::Bottom)
                rect = At((canvas.x - w) / 2, 0, w, h);
            // The given y runs down while the canvas runs up: on a canvas 800 high, y = 100 with a
            // height of 50 puts the banner between 650 and 700.
            if (place.position ==
                adnet::SecondaryBannerView::Position::Custom) // x, y from top left
                rect = At(static_cast<float>(place.x), canvas.y - static_cast<float>(place.y) - h,
                          w, h);
            panels_.push_back({rect, kBanner, "Ad", 20});
        }
    }
}

// Build draws the star from this rectangle and Click tests against it, so the two cannot drift
// apart. Stars are 64 wide and 80 apart with the third in the middle: on a canvas 1000 wide, star
// 1 starts at 308 and star 3 at 468. Empty without a review or for a number out of range.
std::optional<UiLayout::Rect> OverlayLayer::ReviewStar(int stars) const {
    if (!review_ || stars < 1 || stars > review::ReviewCard::kMostStars) return std::nullopt;
    const float x = canvas_.x / 2 + static_cast<float>(stars - 3) * 80 - 32;
    return At(x, canvas_.y / 2 - 32, 64, 64);
}

// Shared by drawing and clicking like the stars; its top edge is 65 below the middle, clear of the
// stars, which end at 32 below.
std::optional<UiLayout::Rect> OverlayLayer::ReviewDismiss() const {
    if (!review_) return std::nullopt;
    return At(canvas_.x / 2 - 100, canvas_.y / 2 - 115, 200, 50);
}

// A finished card is released here, on the next Build, rather than in Click.
void OverlayLayer::AddReview(engine::Vector2 canvas) {
    if (review_ && review_->IsFinished()) review_.reset();
    if (!review_) return;
    covers_ = true;
    // The card's background goes in first, so that the title, stars and button lie over it.
    panels_.push_back({At(canvas.x / 2 - 260, canvas.y / 2 - 140, 520, 280), kDark, "", 0});
    panels_.push_back({At(canvas.x / 2 - 260, canvas.y / 2 + 50, 520, 70), kDark,
                       "Enjoying the game? Rate it", 32});
    // ReviewStar needs `review_` set and `canvas_` current; both hold here, so the result can be
    // dereferenced.
    for (int stars = 1; stars <= review::ReviewCard::kMostStars; ++stars)
        panels_.push_back({*ReviewStar(stars), kBanner, std::to_string(stars), 32});
    panels_.push_back({*ReviewDismiss(), kAdFill, "Not now", 28});
}

// Rebuilds all panels from the present state of the networks, the loading screen and the review.
// Click answers from what this call stored, so it must run before clicks are handled. Later panels
// are meant to lie over earlier ones.
void OverlayLayer::Build(engine::Engine& world, engine::Vector2 canvas) {
    canvas_ = canvas;
    panels_.clear();
    covers_ = false;
    countdown_.reset();
    close_.reset();
    AddBanners(world, canvas);

    std::optional<Shown> shown = FindShown(world);
    // Unscaled time keeps the countdown running when game time is slowed or stopped.
    const double now = world.Time().UnscaledSeconds();
    // Forgetting the closed key once nothing is up lets the same key show again. The primary video
    // has one fixed key, so it would otherwise stay hidden after its first close.
    if (!shown) closedKey_.clear();
    if (shown && shown->key == closedKey_) shown.reset(); // its close is on its way
    if (!shown) {
        shown_.reset();
    } else {
        // Only a new key restarts the clock, so this comparison must come before `shown_` is
        // replaced.
        if (!shown_ || shown_->key != shown->key) shownSince_ = now;
        shown_ = std::move(shown);
        covers_ = true;
        panels_.push_back({At(0, 0, canvas.x, canvas.y), kAdFill,
                           shown_->rewarded ? "Rewarded video" : "Advertisement", 48});
        if (shown_->rewarded) {
            // Of 15 seconds with 4.2 gone, 10.8 remain, shown as "Reward in 11"; rounding up means
            // 0 is never shown while time is left.
            countdown_ = std::max(0.0, shown_->seconds - (now - shownSince_));
            const std::string text =
                *countdown_ > 0
                    ? "Reward in " + std::to_string(static_cast<int>(std::ceil(*countdown_)))
                    : "Reward earned";
            panels_.push_back(
                {At(canvas.x / 2 - 200, canvas.y / 2 - 120, 400, 60), kDark, text, 32});
        }
        // Set back 16 units from the top right corner and kept for Click, so the button drawn is
        // the one tested.
        close_ = At(canvas.x - kCloseSize - 16, canvas.y - kCloseSize - 16, kCloseSize, kCloseSize);
        panels_.push_back({*close_, kDark, "X", 40});
    }

    loading::LoadingScreen* screen = world.FindFirst<loading::LoadingScreen>();
    if (screen && screen->IsShowing()) {
        // Clicks are held back during loading whichever view is drawn, the scene's own or the one
        // below.
        covers_ = true;
    }
    // A scene's own loading view is drawn on the canvas; this one stands in only without it,
    // so the two are never seen over each other.
    const engine::SceneObject* ownView = screen ? screen->view.Get() : nullptr;
    if (screen && screen->IsShowing() && !(ownView && ownView->ActiveInHierarchy())) {
        const float barWidth = canvas.x * 0.6f;
        const float x0 = (canvas.x - barWidth) / 2;
        // Keeps the bar inside its track: on a canvas 1000 wide the track is 600, and a progress
        // of 0.25 fills 150.
        const float progress = std::clamp(screen->Progress(), 0.0f, 1.0f);
        panels_.push_back({At(0, 0, canvas.x, canvas.y), kShade, "", 0});
        panels_.push_back({At(x0, canvas.y / 2 + 40, barWidth, 60), kShade, "Loading", 40});
        panels_.push_back({At(x0, canvas.y / 2 - 20, barWidth, 24), kDark, "", 0});
        panels_.push_back({At(x0, canvas.y / 2 - 20, barWidth * progress, 24), kText, "", 0});
    }
    // Added last so that the review lies on top, matching Click, which asks it first.
    AddReview(canvas);
}

// Empty when no show is up, and from the click that closes one until a later Build finds another.
std::optional<UiLayout::Rect> OverlayLayer::CloseButton() const {
    return close_;
}

// Returns true when the overlay takes the click, so that the caller can keep it from the game. The
// order follows the layers: review, close button, then whatever else covers the screen.
bool OverlayLayer::Click(engine::Vector2 at) {
    if (review_ && !review_->IsFinished()) {
        for (int stars = 1; stars <= review::ReviewCard::kMostStars; ++stars)
            if (ReviewStar(stars)->Contains(at)) review_->Rate(stars);
        if (ReviewDismiss()->Contains(at)) review_->Dismiss();
        // An open review takes every click, even one that misses its buttons.
        return true;
    }
    if (close_ && shown_ && close_->Contains(at)) {
        // Uses the countdown from the last Build. A show without one passes true, which the
        // full-screen closers ignore.
        const bool earned = !countdown_ || *countdown_ <= 0;
        // Copied first, because resetting `shown_` destroys the original function.
        const std::function<void(bool)> close = shown_->close;
        // The network may still report the show on the next frame; this key keeps Build from
        // putting it up again.
        closedKey_ = shown_->key;
        close_.reset();
        shown_.reset();
        // Called after the state is cleared, so anything the network does in response finds no
        // show still open here.
        close(earned);
        return true;
    }
    return covers_;
}

} // namespace render
