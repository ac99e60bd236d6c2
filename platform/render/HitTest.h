// The one answer to "what takes a tap here", for fingers, the mouse, scripts and bots alike: the
// topmost thing drawn at a canvas point. First the overlay (the review card, the loading screen,
// a full-screen ad, a banner), then the canvas from the last widget drawn down: a button, its
// caption or its icons take the tap for the button; a drawn panel stops it; a modal panel stops
// it anywhere on the screen. Reads layout data only, so it works headless.
#pragma once

#include "platform/render/OverlayLayer.h"
#include "platform/render/UiLayout.h"

#include "platform/engine/ButtonWidget.h"

#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace render {

struct Hit {
    // Panel: a drawn image that is part of the screen (the HUD's map); Dialog: a modal panel.
    enum class Kind { Nothing, Button, Panel, Dialog, Overlay };
    Kind kind = Kind::Nothing;
    engine::ButtonWidget* button = nullptr; // Kind::Button; it may not be interactable
    std::string cover;                      // Panel, Dialog, Overlay: what stands there
    // A finger here means the UI, not the game view under it.
    bool OnUi() const { return kind != Kind::Nothing && kind != Kind::Panel; }
    // How a player would name what stands there: "the exit panel", "the button 'Yes'".
    std::string What() const;
};

struct PressResult {
    bool pressed = false;
    std::string found; // when not pressed: what stood there instead
};

class HitTest {
public:
    // Lays out the canvas and the overlay for the world as it stands.
    void Build(engine::Engine& world, engine::Vector2 canvasSize);
    // The same, with the widgets laid out inside `safeArea` (a notch or rounded corners keep
    // the rest); the overlay still covers the whole canvas.
    void Build(engine::Engine& world, engine::Vector2 canvasSize, const UiLayout::Rect& safeArea);

    Hit At(engine::Vector2 point) const;
    // A press and release at the point in one go: the overlay's own buttons, or the button hit
    // when it is interactable. Returns what took the tap.
    Hit Tap(engine::Engine& world, engine::Vector2 point);

    using Matches =
        std::function<bool(const engine::ButtonWidget&, const engine::ButtonWidget::Binding&)>;
    // Taps the centre of the first shown button bound to `handler` that `matches` accepts (all
    // when empty), as laid out by the last Build; fails naming what covers it ("PlayBtn is
    // covered by the exit panel") or that it is not interactable.
    PressResult Press(engine::Engine& world, std::string_view handler, const Matches& matches = {});

    const UiLayout& Layout() const { return layout_; }
    OverlayLayer& Overlay() { return overlay_; }
    const OverlayLayer& Overlay() const { return overlay_; }

private:
    UiLayout layout_;
    OverlayLayer overlay_;
    engine::Vector2 canvasSize_{};
};

// A scene object's name as words, "ExitPanel" as "exit panel", for messages.
std::string NameInWords(const std::string& name);

} // namespace render
