// Draws the laid-out canvas over the world: widget rectangles in their colours (opacity
// included), images filled from their left edge by their fill amount, text labels in the
// system's DejaVu Sans (shrunk where they would spill over their rectangle), buttons in their
// ButtonLook, and a dimmed screen under every modal panel. Without
// the font, texts are left out (logged once). Needs a current context.
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/TextLabel.h"
#include "platform/render/CanvasSpace.h"
#include "platform/render/Font.h"
#include "platform/render/OverlayLayer.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/UiLayout.h"
#include "platform/render/WidgetArt.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class ButtonWidget;
class TextLabel;
} // namespace engine

namespace render {

class UiRenderer {
public:
    // Empty: the system's DejaVu Sans.
    explicit UiRenderer(const std::filesystem::path& fontPath = {});
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool HasFont() const { return font_ != nullptr; }
    // Draws over what the frame holds; `pressed` are the buttons held down by a pointer; the
    // `under` panels go first, under the widgets, and the overlay's panels over them, their
    // texts in white. A widget with `art` is drawn as those shapes, in its place among the rest.
    void Draw(const UiLayout& layout, const CanvasSpace& canvas,
              const std::vector<const engine::ButtonWidget*>& pressed,
              const std::vector<OverlayLayer::Panel>& overlay = {},
              const std::vector<OverlayLayer::Panel>& under = {}, const WidgetArt& art = {});
    // Draw in two halves, so the caller can tell what the canvas hides first: Prepare lays the
    // frame's shapes out, Submit draws them (from the cover on, when there is one).
    void Prepare(const UiLayout& layout, const std::vector<const engine::ButtonWidget*>& pressed,
                 const std::vector<OverlayLayer::Panel>& overlay,
                 const std::vector<OverlayLayer::Panel>& under, const WidgetArt& art);
    void Submit(const CanvasSpace& canvas);
    // The colour of the last opaque fill over the whole canvas (a screen's backdrop) prepared:
    // nothing under it shows, the world included. Submit leaves it to the caller's clear.
    std::optional<engine::Color> Cover() const;
    // Whether the prepared frame, covered, is the very one last submitted on this surface: the
    // window still shows it.
    bool SameAsSubmitted(const CanvasSpace& canvas) const;

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    void AddRect(const UiLayout::Rect& rect, engine::Color color);
    void AddPolygon(const Polygon& polygon);
    void AddText(const engine::TextLabel& label, const UiLayout::Rect& rect, engine::Color color);
    void AddText(std::string_view text, float size, engine::TextAlign align, engine::Color color,
                 const UiLayout::Rect& rect);

    std::unique_ptr<Font> font_;
    ShaderProgram program_; // text, through the atlas
    int canvasSize_;
    ShaderProgram solidProgram_; // plain fills
    int solidCanvasSize_;
    unsigned int atlas_ = 0;
    unsigned int vertexArray_ = 0;
    unsigned int vertexBuffer_ = 0;
    engine::Vector2 solid_{0.5f, 0.5f};
    std::vector<Vertex> vertices_;
    UiLayout::Rect canvasRect_;
    std::size_t coverEnd_ = 0; // vertices up to the cover's own end are hidden or the clear
    std::optional<engine::Color> cover_;
    // The last covered frame submitted, and the surface it went to; empty after an uncovered one.
    std::vector<Vertex> submitted_;
    int submittedWidth_ = 0, submittedHeight_ = 0;
};

} // namespace render
