// Restoring opacity on hide, with the colours kept.
#include "audio/ReverseFade.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

void ReverseFade::OnDisabled() {
    if (!IsAlive()) return; // being destroyed: never shown again, and its widgets are gone
    engine::SceneObject& object = Object();

    image = object.Get<engine::ImageWidget>();
    if (engine::ImageWidget* found = image.Get()) {
        found->color = found->color.WithAlpha(1.0f);
    } else {
        engine::LogWarning("ReverseFade on '" + object.Name() + "': no image to restore");
    }

    text = object.ChildCount() > 0 ? object.Child(0).Get<engine::TextLabel>() : nullptr;
    if (engine::TextLabel* found = text.Get()) {
        found->color = found->color.WithAlpha(1.0f);
    } else {
        engine::LogWarning("ReverseFade on '" + object.Name() + "': no text on its first child");
    }
}
