// Each plane is the last row of the view-projection plus or minus one of the others: a point
// is in view when each clip coordinate lies within -w..w.
#include "platform/render/ViewVolume.h"

#include "platform/render/Matrix4.h"

namespace render {

ViewVolume::ViewVolume(const Matrix4& viewProjection) {
    const auto row = [&](int r) {
        return std::array<float, 4>{viewProjection.At(r, 0), viewProjection.At(r, 1),
                                    viewProjection.At(r, 2), viewProjection.At(r, 3)};
    };
    const std::array<float, 4> w = row(3);
    std::size_t next = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const std::array<float, 4> a = row(axis);
        for (const float sign : {1.0f, -1.0f}) {
            const engine::Vector3 n{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
            const float length = n.Length();
            const float scale = length > 0.0f ? 1.0f / length : 0.0f;
            planes_[next++] = {n * scale, (w[3] + sign * a[3]) * scale};
        }
    }
}

bool ViewVolume::MaySee(engine::Vector3 centre, float radius) const {
    for (const Plane& plane : planes_)
        if (engine::Vector3::Dot(plane.inward, centre) + plane.offset < -radius) return false;
    return true;
}

} // namespace render
