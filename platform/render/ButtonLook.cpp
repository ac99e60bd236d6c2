#include "platform/render/ButtonLook.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

float Luminance(engine::Color c) {
    const auto linear = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

} // namespace

ButtonLook ButtonLook::Of(engine::Color fill, engine::Color caption, bool interactable,
                          bool pressed) {
    if (!interactable)
        return {{0.3f, 0.3f, 0.33f, 1}, {0.2f, 0.2f, 0.22f, 1}, {0.85f, 0.85f, 0.85f, 1}};
    const engine::Color border{fill.r * 0.55f, fill.g * 0.55f, fill.b * 0.55f, fill.a};
    if (pressed) {
        const auto lighter = [](float c) { return c + (1 - c) * 0.3f; };
        return {{lighter(fill.r), lighter(fill.g), lighter(fill.b), fill.a}, border, caption};
    }
    return {fill, border, caption};
}

float Contrast(engine::Color a, engine::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

} // namespace render
