// An enemy's bar is floating when its image sits in the enemy's own subtree: that is where the
// scene hangs it over the head, and nothing else the kit holds tells a world image from a HUD one.
#include "platform/render/FloatingBars.h"

#include "platform/engine/Engine.h"
#include "platform/kit/EnemyDamage.h"

namespace render {

namespace {

bool Within(const engine::SceneObject& object, const engine::SceneObject& top) {
    for (const engine::SceneObject* o = &object; o; o = o->Parent())
        if (o == &top) return true;
    return false;
}

template <class Visit>
void ForEachFloating(const engine::Engine& world, bool includeHidden, Visit visit) {
    for (const kit::EnemyDamage* enemy : world.FindAll<kit::EnemyDamage>(includeHidden)) {
        const engine::ImageWidget* image = enemy->EnemyHealthBar.Get();
        if (image && Within(image->Object(), enemy->Object())) visit(*image);
    }
}

} // namespace

std::vector<const engine::ImageWidget*> FloatingBars::Images(const engine::Engine& world) {
    std::vector<const engine::ImageWidget*> images;
    ForEachFloating(world, true,
                    [&](const engine::ImageWidget& image) { images.push_back(&image); });
    return images;
}

std::vector<FloatingBars::Bar> FloatingBars::Shown(const engine::Engine& world) {
    std::vector<Bar> bars;
    ForEachFloating(world, false, [&](const engine::ImageWidget& image) {
        if (!image.IsActiveAndEnabled()) return;
        bars.push_back(
            {&image, image.Object().Position(), image.FillAmount(), image.color.WithAlpha(1.0f)});
    });
    return bars;
}

} // namespace render
