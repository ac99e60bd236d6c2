// Linear RGBA colour, each channel 0..1, and how far two colours stand apart for a reader.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// The contrast ratio of two opaque colours (1 to 21), their channels taken as shown on screen:
// text needs 4.5 against what it is written on.
inline float Contrast(Color a, Color b) {
    const auto luminance = [](Color c) {
        const auto linear = [](float v) {
            v = std::clamp(v, 0.0f, 1.0f);
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

} // namespace engine
