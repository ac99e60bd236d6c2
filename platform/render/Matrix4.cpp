// Transform arithmetic for the world renderer.
#include "platform/render/Matrix4.h"

#include <cmath>
#include <numbers>

namespace render {

// Fills the fourth column of an identity, so points move while directions with w = 0 do not.
Matrix4 Matrix4::Translation(engine::Vector3 offset) {
    Matrix4 m;
    m.Cell(0, 3) = offset.x;
    m.Cell(1, 3) = offset.y;
    m.Cell(2, 3) = offset.z;
    return m;
}

Matrix4 Matrix4::Rotation(engine::Quaternion rotation) {
    // The columns of a rotation matrix are the turned unit axes, so rotating the three of them
    // gives the whole matrix.
    const engine::Vector3 axes[3] = {rotation.Rotate({1, 0, 0}), rotation.Rotate({0, 1, 0}),
                                     rotation.Rotate({0, 0, 1})};
    Matrix4 m;
    for (int c = 0; c < 3; ++c) {
        m.Cell(0, c) = axes[c].x;
        m.Cell(1, c) = axes[c].y;
        m.Cell(2, c) = axes[c].z;
    }
    return m;
}

Matrix4 Matrix4::Scale(engine::Vector3 factors) {
    Matrix4 m;
    m.Cell(0, 0) = factors.x;
    m.Cell(1, 1) = factors.y;
    m.Cell(2, 2) = factors.z;
    return m;
}

// `near` must be above 0 and differ from `far`. With near 1 and far 3 the depth row is 2z - 3: z =
// 1 gives -1 / 1 = -1 and z = 3 gives 3 / 3 = 1.
Matrix4 Matrix4::Perspective(float verticalFovDegrees, float aspect, float near, float far) {
    // Dividing by 360 rather than 180 takes half the angle in radians; 90 degrees gives f = 1.
    const float f = 1.0f / std::tan(verticalFovDegrees * std::numbers::pi_v<float> / 360.0f);
    Matrix4 m;
    m.Cell(0, 0) = f / aspect;
    m.Cell(1, 1) = f;
    m.Cell(2, 2) = (far + near) / (far - near);
    m.Cell(2, 3) = -2.0f * far * near / (far - near);
    // Puts z into w, so the divide shrinks things with distance along +z.
    m.Cell(3, 2) = 1.0f;
    m.Cell(3, 3) = 0.0f;
    return m;
}

// The inverse of placing the camera: the world is first moved so the camera is at the origin, then
// turned back. Swapping the factors would turn it about the wrong point.
Matrix4 Matrix4::View(engine::Vector3 position, engine::Quaternion rotation) {
    return Rotation(rotation.Inverse()) * Translation(-position);
}

// With column vectors, `a * b` applies b first.
Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.At(r, k) * b.At(k, c);
            m.Cell(r, c) = sum;
        }
    return m;
}

} // namespace render
