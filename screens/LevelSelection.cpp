// Mission numbers count from 1 and index the buttons from 0; every stored number is checked
// against the buttons there are before it touches one.
#include "screens/LevelSelection.h"

#include "ads/IAdManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextLabel.h"
#include "screens/ScreenActions.h"
#include "state/GameController.h"

#include <charconv>
#include <optional>
#include <string>
#include <system_error>

namespace {

// These are child positions, not names, so reordering a button's sub-objects in the scene breaks
// them without any compile error.
constexpr std::size_t kLabel = 0;
constexpr std::size_t kLock = 1;
constexpr std::size_t kMarker = 2;

// The whole text as a decimal integer, or none.
std::optional<int> Decimal(std::string_view text) {
    // from_chars skips no leading spaces and accepts no plus sign, and the stop check refuses
    // trailing characters. "12" gives 12 and "007" gives 7, while "12a" and a number too large for
    // int give none. "-3" parses as -3, so the caller must still check the range.
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

} // namespace

void LevelSelection::OnEnabled() {
    // Without this, showing the screen again would append a second set of buttons. If the holder
    // is then missing, the list stays empty and a later click fails the range check.
    levels.clear();
    engine::SceneObject* holder = levelHolder.Get();
    if (!holder) {
        engine::LogError("LevelSelection: levelHolder is not set");
        return;
    }
    for (std::size_t i = 0; i < holder->ChildCount(); ++i) {
        engine::SceneObject& child = holder->Child(i);
        engine::ButtonWidget* button = child.Get<engine::ButtonWidget>();
        if (!button) engine::LogError("LevelSelection: '" + child.Name() + "' is not a button");
        // A child that is not a button still takes a slot, as a null reference. Skipping it would
        // shift the later ones: with a bad second child, the third must stay at index 2 to remain
        // mission 3.
        levels.emplace_back(button);
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        engine::SceneObject* label = PartOf(i, kLabel);
        engine::TextLabel* text = label ? label->Get<engine::TextLabel>() : nullptr;
        if (text) text->text = holder->Child(i).Name();
    }
    // Runs last because it works on the list just filled.
    setLevels();
}

void LevelSelection::setLevels() {
    GameController* game = LiveGameController("LevelSelection");
    if (!game) return;
    GameData& data = game->GetGameData();
    const int high = data.HighLevel();
    // Bounded by both counts: with HighLevel 3 and 10 buttons, indexes 0 to 2 are unlocked; with
    // HighLevel 12, the loop ends at the tenth button.
    for (std::size_t i = 0; i < levels.size() && static_cast<int>(i) < high; ++i) {
        if (engine::ButtonWidget* button = levels[i].Get()) button->interactable = true;
        if (engine::SceneObject* lock = PartOf(i, kLock)) lock->SetActive(false);
    }
    ShowMarker(data.CurrentLevel(), true);
}

void LevelSelection::OnLevelClick() {
    if (IsClosing()) return;
    // The handler gets no argument, so the mission is read from the name of the object the UI
    // holds as selected.
    const engine::SceneObject* clicked = Host().Ui().Selected();
    if (!clicked) {
        engine::LogWarning("LevelSelection: a mission click without a clicked button");
        return;
    }
    const std::optional<int> number = Decimal(clicked->Name());
    if (!number) {
        engine::LogWarning("LevelSelection: the clicked button '" + clicked->Name() +
                           "' is not named by a mission number");
        return;
    }
    // A number no button has would index past the buttons: such a click changes nothing.
    if (*number < 1 || static_cast<std::size_t>(*number) > levels.size()) {
        engine::LogWarning("LevelSelection: no mission button " + std::to_string(*number));
        return;
    }
    // Looked up before anything changes, so without a game controller the marker and levelNumber
    // stay as they were.
    GameController* game = LiveGameController("LevelSelection");
    if (!game) return;
    GameData& data = game->GetGameData();
    levelNumber = *number;
    // The old marker goes first, while CurrentLevel still names the old mission. From mission 2, a
    // click on 5 hides the marker at index 1, shows the one at index 4 and stores 5. Clicking the
    // current mission again hides and reshows its marker; the reverse order would leave it hidden.
    ShowMarker(data.CurrentLevel(), false);
    ShowMarker(levelNumber, true);
    data.SetCurrentLevel(levelNumber);
}

void LevelSelection::LoadNextLevel() {
    if (IsClosing()) return;
    PlayClickSound();
    // Without an advertising facade the request is skipped, and the screen change follows either
    // way.
    if (IAdManager* ads = IAdManager::Instance()) ads->ShowPrimaryInterstitial();
    SwitchView(Views::LevelSelection, Views::Weapons);
}

void LevelSelection::BackBtn() {
    if (IsClosing()) return;
    PlayClickSound();
    if (IAdManager* ads = IAdManager::Instance()) ads->ShowPrimaryInterstitial();
    SwitchView(Views::LevelSelection, Views::MainMenu);
}

engine::SceneObject* LevelSelection::PartOf(std::size_t index, std::size_t part) const {
    // at() throws on an index outside the list, so callers keep to its size before they call.
    const engine::ButtonWidget* button = levels.at(index).Get();
    if (!button) return nullptr; // logged when the list was built
    engine::SceneObject& object = button->Object();
    if (part >= object.ChildCount()) {
        engine::LogError("LevelSelection: mission button '" + object.Name() + "' lacks part " +
                         std::to_string(part) + " (label, lock, marker)");
        return nullptr;
    }
    return &object.Child(part);
}

void LevelSelection::ShowMarker(int mission, bool shown) const {
    // Checked before the subtraction below, because mission 0 would wrap to a huge unsigned index.
    // A stored mission without a button simply shows no marker.
    if (mission < 1 || static_cast<std::size_t>(mission) > levels.size()) return;
    if (engine::SceneObject* marker = PartOf(static_cast<std::size_t>(mission) - 1, kMarker))
        marker->SetActive(shown);
}

const engine::OperationTable LevelSelection::kOperations{
    {
        engine::Operation<&LevelSelection::setLevels>("setLevels"),
        engine::Operation<&LevelSelection::OnLevelClick>("OnLevelClick"),
        engine::Operation<&LevelSelection::LoadNextLevel>("LoadNextLevel"),
        engine::Operation<&LevelSelection::BackBtn>("BackBtn"),
    },
    &View::kOperations};
