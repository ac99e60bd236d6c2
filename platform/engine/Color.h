// Linear RGBA colour, each channel 0..1.
#pragma once

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

} // namespace engine
