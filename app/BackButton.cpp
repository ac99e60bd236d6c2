#include "app/BackButton.h"

#include "app/WindowLoop.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/engine/Engine.h"
#include "platform/kit/Player.h"
#include "platform/kit/PlayerInput.h"
#include "platform/render/HitTest.h"

#include <algorithm>

namespace {

bool BoundTo(const engine::ButtonWidget& button, auto&& accepts) {
    return std::any_of(button.onClick.begin(), button.onClick.end(),
                       [&](const auto& binding) { return accepts(binding.handler); });
}

// The top-most shown button bound to a handler `accepts` that a finger at its centre would hit.
engine::ButtonWidget* TopReachable(const render::HitTest& screen, auto&& accepts) {
    // Walked from the back, because later items lie above earlier ones.
    const auto& items = screen.Layout().Items();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* button = dynamic_cast<engine::ButtonWidget*>(it->widget);
        if (!button || !button->interactable || !BoundTo(*button, accepts)) continue;
        // If the hit test finds something else at the centre, the button is covered there and the
        // search goes on to the next candidate.
        if (screen.At(it->rect.Centre()).button == button) return button;
    }
    return nullptr;
}

} // namespace

BackButton::Outcome BackButton::Press(engine::Engine& world, render::HitTest& screen) {
    const render::OverlayLayer& overlay = screen.Overlay();
    // The review card is put away as its "Not now" would.
    if (!overlay.CloseButton()) {
        if (const std::optional<render::UiLayout::Rect> notNow = overlay.ReviewDismiss()) {
            screen.Tap(world, notNow->Centre());
            return Outcome::Closed;
        }
    }
    if (overlay.CoversScreen()) return Outcome::Nothing; // an ad, or the loading screen
    auto* input = world.FindFirst<kit::PlayerInput>();
    const kit::Player* player = world.FindFirst<kit::Player>();
    // Paused, the pause view's way back is the pause input itself.
    if (input && (WindowLoop::MissionHasThePointer(world, overlay) || (player && player->paused))) {
        input->Press(kit::PlayerInput::Button::Pause);
        return Outcome::PauseInput;
    }
    const auto closes = [](std::string_view handler) {
        return std::find(kCloseHandlers.begin(), kCloseHandlers.end(), handler) !=
               kCloseHandlers.end();
    };
    if (engine::ButtonWidget* button = TopReachable(screen, closes)) {
        button->Click();
        return Outcome::Closed;
    }
    const auto exits = [](std::string_view handler) { return handler == kExitHandler; };
    if (engine::ButtonWidget* button = TopReachable(screen, exits)) {
        button->Click();
        return Outcome::ExitPrompt;
    }
    return Outcome::Nothing;
}
