// The rules every shown screen keeps, read from its layout data for a screen of a given size:
// each shown button inside its panel and inside the screen, no two buttons of one layer (the
// screen, or one modal panel) overlapping, every caption fitting its button at a readable size
// with a contrast of at least 4.5 to its fill, every button at least 48 dp on its short side
// and, when two of one layer stand side by side, at least 3 dp apart (by the screen's density
// where it is known). The HUD of a running mission keeps its own: each part on the screen, clear
// of the others and of the touch controls, its text readable. No GPU; the scenes' own check and
// the HUD's use them.
#pragma once

#include "platform/render/Density.h"
#include "platform/render/Font.h"
#include "platform/render/UiLayout.h"

#include <string>
#include <vector>

namespace render {

struct LayoutBreach {
    std::string button; // the button's object name
    std::string rule;   // "inside the screen", "inside its panel", "overlap", ...
    std::string detail;
};

struct LayoutRules {
    static constexpr float kMinContrast = 4.5f;
    // Captions shrink to fit; below this many canvas units they are too small to read.
    static constexpr float kMinCaptionSize = 18.0f;
    // Buttons side by side closer than this read as one bar (6 units at 1280 x 720).
    static constexpr float kMinGapDp = 3.0f;

    // `layout` built on the canvas of a screen of widthPixels x heightPixels and `density`.
    static std::vector<LayoutBreach> Check(const UiLayout& layout, const Font& font,
                                           int widthPixels, int heightPixels, Density density = {});

    // A place a finger works that the HUD keeps clear of, in canvas units.
    struct Control {
        std::string name;
        UiLayout::Rect rect;
    };
    // The HUD's parts are the widgets laid on the canvas itself, less the tints over all of it
    // and empty text. Those named in `drawnControls` mark where the touch controls are (pads
    // drawn by the scene): they are controls, not parts.
    static std::vector<LayoutBreach> CheckHud(const UiLayout& layout, const Font& font,
                                              std::vector<Control> controls,
                                              const std::vector<std::string>& drawnControls = {});
};

} // namespace render
