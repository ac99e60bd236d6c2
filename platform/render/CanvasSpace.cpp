// Canvas scaling: the smaller of the two reference ratios, so the reference canvas always fits.
#include "platform/render/CanvasSpace.h"

#include <algorithm>

namespace render {

CanvasSpace::CanvasSpace(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      scale_(std::min(static_cast<float>(width_) / kReferenceWidth,
                      static_cast<float>(height_) / kReferenceHeight)) {}

engine::Vector2 CanvasSpace::Size() const {
    return {static_cast<float>(width_) / scale_, static_cast<float>(height_) / scale_};
}

engine::Vector2 CanvasSpace::FromSurface(float x, float y) const {
    return {x / scale_, (static_cast<float>(height_) - y) / scale_};
}

engine::Vector2 CanvasSpace::ToSurface(engine::Vector2 canvas) const {
    return {canvas.x * scale_, static_cast<float>(height_) - canvas.y * scale_};
}

} // namespace render
