// Invisible widgets (a hurt flash at rest, a fade gone clear) and plain texts let taps through:
// only what a player can see stops a finger.
#include "platform/render/HitTest.h"

#include "platform/engine/ButtonWidget.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <cctype>

namespace render {

namespace {

// Turns an object's name into the phrase the messages use. NameInWords has already lowered the
// case, so the lower-case endings match: "ExitPanel" gives "the exit panel", while "ShopMenu",
// with none of the four endings, gives "the shop menu panel".
std::string PanelName(const engine::SceneObject& object) {
    std::string words = NameInWords(object.Name());
    const auto endsWith = [&](std::string_view tail) {
        return words.size() >= tail.size() && words.ends_with(tail);
    };
    if (!endsWith("panel") && !endsWith("dialog") && !endsWith("screen") && !endsWith("view"))
        words += " panel";
    return "the " + words;
}

} // namespace

std::string NameInWords(const std::string& name) {
    std::string words;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // A word starts at a capital that follows a non-capital, so a run of capitals stays
        // together: "PlayBtn" becomes "play btn", but "HUDMap" becomes "hudmap".
        const bool wordStart =
            i > 0 && std::isupper(c) && !std::isupper(static_cast<unsigned char>(name[i - 1]));
        if (wordStart) words += ' ';
        words += static_cast<char>(std::tolower(c));
    }
    return words;
}

std::string Hit::What() const {
    switch (kind) {
    case Kind::Nothing:
        return "nothing";
    case Kind::Button:
        return "the button '" + button->Object().Name() + "'";
    case Kind::Panel:
    case Kind::Dialog:
    case Kind::Overlay:
        return cover;
    }
    return cover;
}

void HitTest::Build(engine::Engine& world, engine::Vector2 canvasSize) {
    Build(world, canvasSize, UiLayout::Rect{0, 0, canvasSize.x, canvasSize.y});
}

void HitTest::Build(engine::Engine& world, engine::Vector2 canvasSize,
                    const UiLayout::Rect& safeArea) {
    // Kept because Tap lays the overlay out again after a click and needs the same size.
    canvasSize_ = canvasSize;
    layout_.BuildIn(world, safeArea);
    overlay_.Build(world, canvasSize);
}

Hit HitTest::At(engine::Vector2 point) const {
    if (std::optional<std::string> cover = overlay_.CoverAt(point))
        return {Hit::Kind::Overlay, nullptr, std::move(*cover)};
    const std::vector<UiLayout::Item>& items = layout_.Items();
    // Items are walked backwards, since the last one drawn lies on top.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const auto* image = dynamic_cast<const engine::ImageWidget*>(it->widget);
        // Tested before the rectangle: a modal image ends the search even for a point outside it.
        // What is drawn after it has already had its turn, so its own buttons still answer.
        if (image && image->modal && !it->button)
            return {Hit::Kind::Dialog, nullptr, PanelName(image->Object())};
        if (!it->rect.Contains(point)) continue;
        if (it->button) return {Hit::Kind::Button, it->button, {}};
        // Plain texts leave image null and fall through to whatever is drawn beneath them.
        const bool seen = image && (image->color.a > 0 || !image->sprite.empty());
        if (seen) return {Hit::Kind::Panel, nullptr, PanelName(image->Object())};
    }
    return {};
}

// The hit is taken before anything is clicked, so the result tells what stood there at the tap,
// not what the click led to. The canvas layout stays as the last Build left it.
Hit HitTest::Tap(engine::Engine& world, engine::Vector2 point) {
    const Hit hit = At(point);
    if (hit.kind == Hit::Kind::Overlay) {
        overlay_.Click(point);
        // The click may have changed the overlay, so it is laid out again for the next query.
        overlay_.Build(world, canvasSize_);
    } else if (hit.kind == Hit::Kind::Button && hit.button->interactable) {
        hit.button->Click();
    }
    return hit;
}

} // namespace render

namespace render {

PressResult HitTest::Press(engine::Engine& world, std::string_view handler,
                           const Matches& matches) {
    // Keeps the first reason for a refusal. The search goes on, because another button may be
    // bound to the same handler and be free to press.
    std::string refused;
    for (const UiLayout::Item& item : layout_.Items()) {
        auto* button = dynamic_cast<engine::ButtonWidget*>(item.widget);
        if (!button) continue;
        const bool bound =
            std::any_of(button->onClick.begin(), button->onClick.end(), [&](const auto& binding) {
                return binding.handler == handler && (!matches || matches(*button, binding));
            });
        if (!bound) continue;
        const Hit hit = At(item.rect.Centre());
        // At gives the button itself when its own caption lies over the centre, so a difference
        // here means that something else takes the tap.
        if (hit.button != button) {
            if (refused.empty()) refused = std::string(handler) + " is covered by " + hit.What();
            continue;
        }
        if (!button->interactable) {
            if (refused.empty())
                refused = "the button '" + button->Object().Name() + "' is shown, not interactable";
            continue;
        }
        Tap(world, item.rect.Centre());
        return {true, {}};
    }
    if (!refused.empty()) return {false, refused};
    return {false, "no shown button for " + std::string(handler)};
}

} // namespace render
