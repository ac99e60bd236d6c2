// Canvas scaling: the smaller of the two reference ratios of the safe area, so the reference
// canvas always fits in it. An upright surface is first cut to a landscape band of the
// reference's shape across its width, centred, and the insets to what reaches into that band.
#include "platform/render/CanvasSpace.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

// Leaves at least one unit on both axes, by dropping all four insets if need be, so the scale
// stays above zero and can be divided by.
Insets Kept(int width, int height, Insets in) {
    in = {std::max(in.left, 0), std::max(in.top, 0), std::max(in.right, 0), std::max(in.bottom, 0)};
    if (width - in.left - in.right < 1 || height - in.top - in.bottom < 1) return {};
    return in;
}

CanvasSpace::Box BoxOf(int width, int height) {
    if (height <= width) return {0, 0, width, height};
    const int band =
        std::max(1, static_cast<int>(std::lround(width * CanvasSpace::kReferenceHeight /
                                                 CanvasSpace::kReferenceWidth)));
    return {0, (height - band) / 2, width, band};
}

// The insets of the surface as they cut into the box.
Insets InBox(Insets in, int height, CanvasSpace::Box box) {
    const int below = box.y, above = height - box.y - box.height;
    return {in.left, std::max(in.top - above, 0), in.right, std::max(in.bottom - below, 0)};
}

} // namespace

CanvasSpace::CanvasSpace(int width, int height, Insets insets)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), box_(BoxOf(width_, height_)),
      insets_(Kept(box_.width, box_.height, InBox(Kept(width_, height_, insets), height_, box_))),
      scale_(std::min(
          static_cast<float>(box_.width - insets_.left - insets_.right) / kReferenceWidth,
          static_cast<float>(box_.height - insets_.top - insets_.bottom) / kReferenceHeight)) {}

engine::Vector2 CanvasSpace::Size() const {
    return {static_cast<float>(box_.width) / scale_, static_cast<float>(box_.height) / scale_};
}

CanvasSpace::Area CanvasSpace::SafeArea() const {
    const auto units = [this](int surface) { return static_cast<float>(surface) / scale_; };
    return {{units(insets_.left), units(insets_.bottom)},
            {units(box_.width - insets_.right), units(box_.height - insets_.top)}};
}

engine::Vector2 CanvasSpace::FromSurface(float x, float y) const {
    const float bottom = static_cast<float>(height_ - box_.y);
    return {(x - static_cast<float>(box_.x)) / scale_, (bottom - y) / scale_};
}

engine::Vector2 CanvasSpace::ToSurface(engine::Vector2 canvas) const {
    const float bottom = static_cast<float>(height_ - box_.y);
    return {static_cast<float>(box_.x) + canvas.x * scale_, bottom - canvas.y * scale_};
}

} // namespace render
