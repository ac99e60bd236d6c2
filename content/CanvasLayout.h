// Rectangles of the scene content on the 1280 x 720 reference canvas, so the window front end
// can draw and hit-test the widgets. Pure helpers over the engine's UiRect; knows no component.
#pragma once

#include "platform/engine/Widget.h"

namespace content {

inline constexpr float kCanvasWidth = 1280.0f;
inline constexpr float kCanvasHeight = 720.0f;

// A w x h rectangle centred at (x, y) canvas units from the bottom left, scaling with the
// window from that point.
inline engine::UiRect CanvasAt(float x, float y, float w, float h) {
    engine::UiRect rect;
    rect.anchorMin = {x / kCanvasWidth, y / kCanvasHeight};
    rect.anchorMax = rect.anchorMin;
    rect.offsetMin = {-w / 2, -h / 2};
    rect.offsetMax = {w / 2, h / 2};
    return rect;
}

// The whole parent (or canvas).
inline engine::UiRect FillParent() {
    engine::UiRect rect;
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.offsetMin = {0, 0};
    rect.offsetMax = {0, 0};
    return rect;
}

// A w x h rectangle centred at the fractions (fx, fy) of the parent.
inline engine::UiRect InParent(float fx, float fy, float w, float h) {
    engine::UiRect rect;
    rect.anchorMin = {fx, fy};
    rect.anchorMax = rect.anchorMin;
    rect.offsetMin = {-w / 2, -h / 2};
    rect.offsetMax = {w / 2, h / 2};
    return rect;
}

} // namespace content
