// What the camera can see: the six planes around its view, taken from the view-projection
// matrix. A shape whose bounds lie wholly outside one of them cannot show in the frame, so it
// need not be handed to the renderer at all. Pure arithmetic, no GPU.
#pragma once

#include "platform/engine/Vector3.h"

#include <array>

namespace render {

class Matrix4;

class ViewVolume {
public:
    explicit ViewVolume(const Matrix4& viewProjection);

    // False only when the ball of this centre and radius lies wholly outside the view.
    bool MaySee(engine::Vector3 centre, float radius) const;

private:
    struct Plane {
        engine::Vector3 inward; // of length 1
        float offset;           // so that inside, dot(inward, p) + offset >= 0
    };
    std::array<Plane, 6> planes_{};
};

} // namespace render
