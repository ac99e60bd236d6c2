// Unit quaternion for rotations; angles at the interface are in degrees.
#pragma once

#include "platform/engine/Vector3.h"

#include <cmath>
#include <numbers>

namespace engine {

// Rotate and Inverse rely on unit length and never divide by it, so a value built up over many
// products needs Normalized now and then.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static Quaternion Identity() { return {}; }

    static Quaternion AxisAngle(Vector3 axis, float degrees) {
        const Vector3 n = axis.Normalized();
        // Half the angle in radians: 90 degrees gives 0.785, so the sine and cosine are both about
        // 0.707.
        const float half = degrees * std::numbers::pi_v<float> / 360.0f;
        const float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }

    // Rotation about z, then x, then y (yaw last), as a first-person camera expects.
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees) {
        return AxisAngle({0, 1, 0}, yDegrees) * AxisAngle({1, 0, 0}, xDegrees) *
               AxisAngle({0, 0, 1}, zDegrees);
    }

    // The product a * b turns by b first and then by a, so swapping the operands gives another
    // rotation.
    friend Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }

    // Needs only two cross products. A turn of 90 degrees about y takes (0, 0, 1) to (1, 0, 0): t
    // is (1.414, 0, 0), w * t is (1, 0, 0) and the last cross product is (0, 0, -1).
    Vector3 Rotate(Vector3 v) const {
        const Vector3 u{x, y, z};
        const Vector3 t = 2.0f * Vector3::Cross(u, v);
        return v + w * t + Vector3::Cross(u, t);
    }

    Quaternion Inverse() const { return {-x, -y, -z, w}; }

    // A length near zero has no direction to keep, so it becomes the identity instead of dividing
    // by zero.
    Quaternion Normalized() const {
        const float n = std::sqrt(x * x + y * y + z * z + w * w);
        return n > 1e-9f ? Quaternion{x / n, y / n, z / n, w / n} : Quaternion{};
    }

    friend bool operator==(Quaternion, Quaternion) = default;
};

} // namespace engine
