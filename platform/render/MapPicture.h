// What the map view shows inside its square, seen straight down from the map's camera with
// north (+z) up: its backdrop, the solids standing between the map's floor and ceiling heights
// (their footprints), each live enemy as a red mark and the player as an arrow along his view.
// Everything is cut to the square. No GPU: polygons in canvas units.
#pragma once

#include "platform/render/Polygon.h"
#include "platform/render/UiLayout.h"

#include <vector>

namespace engine {
class Engine;
}
namespace kit {
class MiniMap;
}

namespace render {

class MapPicture {
public:
    static constexpr float kEnemyMark = 6;    // canvas units from the mark's middle to a corner
    static constexpr float kPlayerArrow = 10; // from the arrow's middle to its tip
    static constexpr float kWallLine = 3;     // the thinnest a solid is drawn, across

    static std::vector<Polygon> Paint(const engine::Engine& world, const kit::MiniMap& map,
                                      const UiLayout::Rect& square, engine::Color backdrop);
};

} // namespace render
