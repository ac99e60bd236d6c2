/*
 * Walks the frame's laid-out items and gives each image widget that shows an enabled map or a
 * known sprite its polygons, keyed by the widget's address.
 */
#include "platform/render/WidgetArt.h"

#include "platform/engine/Engine.h"
#include "platform/engine/ImageWidget.h"
#include "platform/kit/MiniMap.h"
#include "platform/render/MapPicture.h"
#include "platform/render/SpriteArt.h"

namespace render {

WidgetArt PaintWidgets(engine::Engine& world, const UiLayout& layout) {
    WidgetArt art;
    const double seconds = world.Time().UnscaledSeconds();
    for (const UiLayout::Item& item : layout.Items()) {
        const auto* image = dynamic_cast<const engine::ImageWidget*>(item.widget);
        if (!image) continue;
        if (const kit::MiniMap* map = image->Object().Get<kit::MiniMap>();
            map && map->IsActiveAndEnabled()) {
            // The map wins over a known sprite name on the same widget; a disabled map falls
            // through to the sprite.
            art[image] = MapPicture::Paint(world, *map, item.rect, image->color);
        } else if (SpriteArt::Knows(image->sprite)) {
            art[image] = SpriteArt::Paint(image->sprite, item.rect, image->color, seconds);
        }
    }
    return art;
}

} // namespace render
