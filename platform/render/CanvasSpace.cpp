// Canvas scaling: the smaller of the two reference ratios of the safe area, so the reference
// canvas always fits in it.
#include "platform/render/CanvasSpace.h"

#include <algorithm>

namespace render {

namespace {

// Leaves at least one unit on both axes, by dropping all four insets if need be, so the scale
// stays above zero and can be divided by.
Insets Kept(int width, int height, Insets in) {
    in = {std::max(in.left, 0), std::max(in.top, 0), std::max(in.right, 0), std::max(in.bottom, 0)};
    if (width - in.left - in.right < 1 || height - in.top - in.bottom < 1) return {};
    return in;
}

} // namespace

// Members are initialised in declaration order, each from those before it. For 2560 x 1080 without
// insets the ratios are 2 and 1.5, so the scale is 1.5 and the canvas about 1707 x 720 units.
CanvasSpace::CanvasSpace(int width, int height, Insets insets)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      insets_(Kept(width_, height_, insets)),
      scale_(
          std::min(static_cast<float>(width_ - insets_.left - insets_.right) / kReferenceWidth,
                   static_cast<float>(height_ - insets_.top - insets_.bottom) / kReferenceHeight)) {
}

engine::Vector2 CanvasSpace::Size() const {
    return {static_cast<float>(width_) / scale_, static_cast<float>(height_) / scale_};
}

CanvasSpace::Area CanvasSpace::SafeArea() const {
    const auto units = [this](int surface) { return static_cast<float>(surface) / scale_; };
    // Canvas y points up, so the bottom inset sets the minimum and the top one the maximum.
    return {{units(insets_.left), units(insets_.bottom)},
            {units(width_ - insets_.right), units(height_ - insets_.top)}};
}

engine::Vector2 CanvasSpace::FromSurface(float x, float y) const {
    return {x / scale_, (static_cast<float>(height_) - y) / scale_};
}

// Inverse of FromSurface: scales first, then flips y.
engine::Vector2 CanvasSpace::ToSurface(engine::Vector2 canvas) const {
    return {canvas.x * scale_, static_cast<float>(height_) - canvas.y * scale_};
}

} // namespace render
