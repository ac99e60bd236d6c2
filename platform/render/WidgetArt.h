// The shapes some widgets are drawn with instead of their plain rectangle: a map view's picture
// (MapPicture) and the pictures of known sprite names (SpriteArt), for this frame's layout.
// No GPU.
#pragma once

#include "platform/render/Polygon.h"
#include "platform/render/UiLayout.h"

#include <unordered_map>
#include <vector>

namespace engine {
class Engine;
class Widget;
} // namespace engine

namespace render {

using WidgetArt = std::unordered_map<const engine::Widget*, std::vector<Polygon>>;

WidgetArt PaintWidgets(engine::Engine& world, const UiLayout& layout);

} // namespace render
