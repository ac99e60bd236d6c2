// A 4 x 4 transform in the column order the GPU reads. The world is y up with the camera
// looking along +z (x right), so the projection keeps that hand. Pure arithmetic, no GPU.
#pragma once

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

#include <array>

namespace render {

class Matrix4 {
public:
    Matrix4() = default; // identity

    static Matrix4 Translation(engine::Vector3 offset);
    static Matrix4 Rotation(engine::Quaternion rotation);
    static Matrix4 Scale(engine::Vector3 factors);
    // A perspective camera looking along +z; depth from `near` to `far` maps to -1..1.
    static Matrix4 Perspective(float verticalFovDegrees, float aspect, float near, float far);
    // World to camera for a camera at `position` turned by `rotation`.
    static Matrix4 View(engine::Vector3 position, engine::Quaternion rotation);

    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);

    float At(int row, int column) const { return m_[static_cast<std::size_t>(column * 4 + row)]; }
    const float* Data() const { return m_.data(); }

private:
    float& Cell(int row, int column) { return m_[static_cast<std::size_t>(column * 4 + row)]; }

    std::array<float, 16> m_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

} // namespace render
