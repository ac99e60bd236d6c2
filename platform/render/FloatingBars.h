// The enemies' floating health bars: the kit's EnemyHealthBar image of each enemy, when it
// hangs on the enemy's own object or below it, is drawn in the world over the enemy (facing
// the camera, filled from its left by the image's fill) and not on the canvas. An image held
// elsewhere stays a canvas widget. No GPU; reads the kit's enemies.
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/Vector3.h"

#include <vector>

namespace engine {
class Engine;
}

namespace render {

class FloatingBars {
public:
    static constexpr float kWidth = 0.8f; // metres
    static constexpr float kHeight = 0.1f;
    static constexpr float kBorder = 0.02f; // the dark back shows this much around the fill
    static inline const engine::Color kBack{0.08f, 0.08f, 0.08f, 1.0f};

    struct Bar {
        const engine::ImageWidget* image;
        engine::Vector3 position; // the image's object, in the world
        float fill;
        engine::Color color; // the image's, drawn opaque
    };

    // Every enemy's floating bar image, shown or not: the canvas leaves these out.
    static std::vector<const engine::ImageWidget*> Images(const engine::Engine& world);
    // The shown ones, on shown enemies, to draw this frame.
    static std::vector<Bar> Shown(const engine::Engine& world);
};

} // namespace render
