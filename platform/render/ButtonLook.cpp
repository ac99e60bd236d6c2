/*
 * Picks a button's three colours; the disabled grey is tested first, so it wins over pressed.
 */
#include "platform/render/ButtonLook.h"

namespace render {

ButtonLook ButtonLook::Of(engine::Color fill, engine::Color caption, bool interactable,
                          bool pressed) {
    if (!interactable)
        return {{0.3f, 0.3f, 0.33f, 1}, {0.2f, 0.2f, 0.22f, 1}, {0.85f, 0.85f, 0.85f, 1}};
    const engine::Color border{fill.r * 0.55f, fill.g * 0.55f, fill.b * 0.55f, fill.a};
    if (pressed) {
        // Goes 30% of the way to 1: 0.5 gives 0.65, 1 stays 1.
        const auto lighter = [](float c) { return c + (1 - c) * 0.3f; };
        return {{lighter(fill.r), lighter(fill.g), lighter(fill.b), fill.a}, border, caption};
    }
    return {fill, border, caption};
}

} // namespace render
