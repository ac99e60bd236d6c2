// Widget rectangles and the draw and hit order over the world's hierarchy.
#include "platform/render/UiLayout.h"

#include "platform/engine/ButtonWidget.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ImageWidget.h"
#include "platform/render/FloatingBars.h"

#include <algorithm>
#include <utility>

namespace render {

namespace {

// First in component order. The same widget decides where the object sorts among its siblings and
// what its children anchor to.
engine::Widget* FirstWidget(const engine::SceneObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* widget = dynamic_cast<engine::Widget*>(&object.ComponentAt(i))) return widget;
    return nullptr;
}

// An object without a widget counts as 0, so a sibling with drawOrder -1 comes before it and one
// with 1 after it. Widgets deeper in its subtree have no say.
int DrawOrder(const engine::SceneObject& object) {
    const engine::Widget* widget = FirstWidget(object);
    return widget ? widget->drawOrder : 0;
}

// Each object's order is looked up once, not at every comparison: a look-up searches its
// components by type, and most objects (the world's) have no widget and keep their order.
template <class ObjectAt>
std::vector<engine::SceneObject*> InDrawOrder(std::size_t count, ObjectAt at) {
    std::vector<std::pair<int, engine::SceneObject*>> keyed;
    keyed.reserve(count);
    bool sorted = true;
    for (std::size_t i = 0; i < count; ++i) {
        engine::SceneObject& object = at(i);
        keyed.emplace_back(DrawOrder(object), &object);
        // Orders 0, 2, 1 clear the flag at the third entry; 0, 0, 2 keep it and skip the sort.
        sorted = sorted && (i == 0 || keyed[i - 1].first <= keyed[i].first);
    }
    // The sort must be stable: equal orders keep their child order, which decides what lies on
    // top.
    if (!sorted)
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<engine::SceneObject*> objects;
    objects.reserve(count);
    for (const auto& entry : keyed)
        objects.push_back(entry.second);
    return objects;
}

} // namespace

// Anchors are fractions of the parent, offsets are canvas units added after. In a parent from 0 to
// 800, anchors 0.5 and 0.5 with offsets -50 and 50 give 350 to 450. Nothing is clamped, so a
// rectangle may reach outside its parent.
UiLayout::Rect UiLayout::Resolve(const engine::UiRect& rect, const Rect& parent) {
    const float w = parent.Width(), h = parent.Height();
    return {parent.x0 + rect.anchorMin.x * w + rect.offsetMin.x,
            parent.y0 + rect.anchorMin.y * h + rect.offsetMin.y,
            parent.x0 + rect.anchorMax.x * w + rect.offsetMax.x,
            parent.y0 + rect.anchorMax.y * h + rect.offsetMax.y};
}

void UiLayout::Build(const engine::Engine& world, engine::Vector2 canvasSize) {
    BuildIn(world, Rect{0, 0, canvasSize.x, canvasSize.y});
}

void UiLayout::BuildIn(const engine::Engine& world, const Rect& canvas) {
    items_.clear();
    // Taken before the walk, because Visit asks InWorld about each widget.
    inWorld_ = FloatingBars::Images(world);
    canvas_ = canvas;
    for (engine::SceneObject* root :
         InDrawOrder(world.RootCount(),
                     [&](std::size_t i) -> engine::SceneObject& { return world.RootAt(i); }))
        Visit(*root, Context{canvas_});
}

void UiLayout::Visit(engine::SceneObject& object, Context parent) {
    // An inactive or destroyed object drops its whole subtree, unlike a disabled widget, whose
    // children are still visited.
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    // Starts as a copy, so an object without widgets passes its parent's rectangle, button and
    // dialog on to its children.
    Context own = parent;
    bool first = true;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* widget = dynamic_cast<engine::Widget*>(&object.ComponentAt(i));
        if (!widget) continue;
        const Rect rect = Resolve(widget->rect, parent.rect);
        if (first) { // children anchor to the first widget, shown or not
            own.rect = rect;
            own.widget = widget;
        }
        first = false;
        // Set before the item is stored, so a button's own item names itself.
        if (auto* button = dynamic_cast<engine::ButtonWidget*>(widget)) own.button = button;
        const bool shown = widget->IsActiveAndEnabled() && !InWorld(*widget);
        // Also before the item is stored: a modal panel counts as lying on itself.
        if (const auto* image = dynamic_cast<const engine::ImageWidget*>(widget);
            image && image->modal && shown)
            own.dialog = image;
        if (shown) items_.push_back({widget, rect, own.button, parent.widget, own.dialog});
    }
    // Children come after all of this object's widgets and so draw over them.
    for (engine::SceneObject* child :
         InDrawOrder(object.ChildCount(),
                     [&](std::size_t i) -> engine::SceneObject& { return object.Child(i); }))
        Visit(*child, own);
}

bool UiLayout::InWorld(const engine::Widget& widget) const {
    return std::find(inWorld_.begin(), inWorld_.end(), &widget) != inWorld_.end();
}

// The pointer leads into `items_` and dies with the next Build.
const UiLayout::Item* UiLayout::Find(const engine::Widget& widget) const {
    for (const Item& item : items_)
        if (item.widget == &widget) return &item;
    return nullptr;
}

} // namespace render
