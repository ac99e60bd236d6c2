// Three-component vector in world units (metres), y up.
#pragma once

#include <cmath>

namespace engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vector3 operator*(float s, Vector3 a) { return a * s; }
    friend Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    Vector3& operator-=(Vector3 b) { return *this = *this - b; }
    // Compares the components exactly, with no tolerance, so computed positions that differ by
    // rounding are unequal.
    friend bool operator==(Vector3, Vector3) = default;

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Argument order matters: x cross y gives z, while y cross x gives minus z.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    float Length() const { return std::sqrt(Dot(*this, *this)); }
    // A vector of length 1e-6 or less yields the zero vector instead of a division by almost
    // nothing, so callers cannot count on unit length. For example (3, 0, 4) has length 5 and
    // becomes (0.6, 0, 0.8).
    Vector3 Normalized() const {
        const float length = Length();
        return length > 1e-6f ? *this / length : Vector3{};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
};

} // namespace engine
