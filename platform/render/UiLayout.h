// The canvas laid out for one frame: each shown widget's rectangle in canvas units, anchored to
// the nearest ancestor object's first widget (or the canvas), in draw order (drawOrder, then
// child order, parents first), each with the button it belongs to (a button, its caption and
// icons). The hit test over it is HitTest's.
// The enemies' floating health bars are drawn in the world (FloatingBars), so they are left out.
// No GPU; the entries point into the world and hold until it next changes.
#pragma once

#include "platform/engine/Widget.h"

#include <vector>

namespace engine {
class ButtonWidget;
class ImageWidget;
class Engine;
class SceneObject;
} // namespace engine

namespace render {

class UiLayout {
public:
    struct Rect {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // canvas units, bottom left to top right
        float Width() const { return x1 - x0; }
        float Height() const { return y1 - y0; }
        engine::Vector2 Centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
        // Left and bottom edges inside, right and top outside, so neighbours never share a point.
        bool Contains(engine::Vector2 p) const {
            return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
        }
    };
    struct Item {
        engine::Widget* widget;
        Rect rect;
        engine::ButtonWidget* button = nullptr;      // the widget's own button, or one it lies on
        const engine::Widget* parent = nullptr;      // the widget it is anchored to; null: canvas
        const engine::ImageWidget* dialog = nullptr; // the modal panel it is on; null: the screen
    };

    static Rect Resolve(const engine::UiRect& rect, const Rect& parent);

    void Build(const engine::Engine& world, engine::Vector2 canvasSize);
    // Widgets anchored to the canvas are placed in `safeArea` (canvas units), not the whole.
    void BuildIn(const engine::Engine& world, const Rect& safeArea);
    const std::vector<Item>& Items() const { return items_; }
    // The item of this widget; null when it is not shown.
    const Item* Find(const engine::Widget& widget) const;
    // The canvas the items were laid out on.
    const Rect& Canvas() const { return canvas_; }

private:
    struct Context {
        Rect rect;
        const engine::Widget* widget = nullptr;
        engine::ButtonWidget* button = nullptr;
        const engine::ImageWidget* dialog = nullptr;
    };
    void Visit(engine::SceneObject& object, Context parent);
    bool InWorld(const engine::Widget& widget) const;

    std::vector<Item> items_;
    Rect canvas_;
    std::vector<const engine::ImageWidget*> inWorld_;
};

} // namespace render
