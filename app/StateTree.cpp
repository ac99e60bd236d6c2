/*
 * Builds one JSON snapshot of the running engine and compares values with script text.
 * CaptureState fills some top-level keys itself and takes the player, enemies, weapon and ads from
 * their own builders. StateAt walks such a tree by a dotted path, and ScriptValueMatches falls
 * back on ScriptText for anything but a number. Nothing is kept between calls.
 */
#include "app/StateTree.h"

#include "app/WorldState.h"

#include "audio/SoundController.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/TextLabel.h"
#include "platform/kit/EnemyDamage.h"
#include "screens/View.h"

#include <charconv>
#include <cmath>
#include <variant>

nlohmann::json CaptureState(engine::Engine& engine, const LogTail& log) {
    using nlohmann::json;
    json state;
    state["scene"] = engine.CurrentSceneName();

    json views = json::object();
    for (View* view : engine.FindAll<View>(true))
        views[view->Object().Name()] = view->IsShown();
    state["views"] = views;

    // A handler bound to several shown buttons reads true when any of them can be pressed.
    json buttons = json::object();
    for (engine::ButtonWidget* button : engine.FindAll<engine::ButtonWidget>()) {
        if (!button->IsActiveAndEnabled()) continue;
        for (const auto& binding : button->onClick) {
            // The contains test must come first: operator[] would insert null for a missing key,
            // and get<bool> throws on null. Once one button has made the entry true, a later one
            // that is not interactable leaves it true.
            const bool before =
                buttons.contains(binding.handler) && buttons[binding.handler].get<bool>();
            buttons[binding.handler] = before || button->interactable;
        }
    }
    state["buttons"] = buttons;

    // Shown labels only: what is on screen. The first of a name wins.
    json labels = json::object();
    for (engine::TextLabel* label : engine.FindAll<engine::TextLabel>())
        if (label->IsActiveAndEnabled() && !labels.contains(label->Object().Name()))
            labels[label->Object().Name()] = label->text;
    state["labels"] = labels;

    json store = json::object();
    for (const auto& entry : engine.Store().Entries())
        std::visit([&](const auto& v) { store[entry.first] = v; }, entry.second);
    state["store"] = store;
    state["storeFile"] = {{"lastSaveFailed", engine.Store().LastSaveFailed()}};

    state["timeScale"] = engine.Time().TimeScale();
    state["gameSeconds"] = engine.Time().GameSeconds();

    state["player"] = PlayerState(engine);
    int alive = 0;
    // Searches without the true argument that EnemiesState passes, so this count need not equal
    // the alive entries in the array.
    for (kit::EnemyDamage* enemy : engine.FindAll<kit::EnemyDamage>())
        if (!enemy->IsDead()) ++alive;
    state["enemiesAlive"] = alive;
    state["enemies"] = EnemiesState(engine);
    state["weapon"] = WeaponState(engine);
    state["ads"] = AdsState();

    json music = nullptr;
    if (SoundController* sound = SoundController::Instance())
        if (engine::AudioSource* source = sound->bgMusicAudioSource.Get())
            music = {{"track", source->clip ? source->clip.Name() : std::string()},
                     {"volume", source->Volume()},
                     {"playing", source->IsPlaying()}};
    state["music"] = music;

    state["app"] = {{"openedAddresses", engine.App().OpenedAddresses()},
                    {"quitRequested", engine.App().QuitRequested()},
                    {"networkReachable", engine.App().IsNetworkReachable()}};
    state["log"] = log.Lines();
    return state;
}

// An empty path gives the whole tree. For "log.0" the first pass finds "log" in the root object
// and the second reads "0" as an index into that array.
std::optional<nlohmann::json> StateAt(const nlohmann::json& state, std::string_view path) {
    const nlohmann::json* at = &state;
    while (!path.empty()) {
        const std::size_t dot = path.find('.');
        const std::string key(path.substr(0, dot));
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
        if (at->is_object()) {
            auto found = at->find(key);
            if (found == at->end()) return std::nullopt;
            at = &*found;
        } else if (at->is_array()) {
            std::size_t index = 0;
            auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
            // The whole key must be a number: "1x" stops short of its end and "-1" does not parse
            // as unsigned, so both give no value.
            if (ec != std::errc() || ptr != key.data() + key.size() || index >= at->size())
                return std::nullopt;
            at = &(*at)[index];
        } else {
            // A path that continues below a plain value or null ends here, as "player.hitPoints"
            // does without a player.
            return std::nullopt;
        }
    }
    return *at;
}

std::string ScriptText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

bool ScriptValueMatches(const nlohmann::json& value, std::string_view expected) {
    if (value.is_number()) {
        double wanted = 0;
        auto [ptr, ec] =
            std::from_chars(expected.data(), expected.data() + expected.size(), wanted);
        if (ec != std::errc() || ptr != expected.data() + expected.size()) return false;
        // The tolerance is 0.0001 up to a wanted value of 1 and grows with it beyond: for 2000 it
        // is 0.2, so 2000.15 matches and 2000.3 does not.
        return std::abs(value.get<double>() - wanted) <= 1e-4 * std::max(1.0, std::abs(wanted));
    }
    return ScriptText(value) == expected;
}
