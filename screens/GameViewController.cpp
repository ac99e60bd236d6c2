// The menu scene's open sequences and close table. Every open waits the same second as the
// close it follows, so the old view hides and the new one shows in the same frame.
#include "screens/GameViewController.h"

#include "platform/engine/Engine.h"
#include "screens/ViewWiring.h"

namespace {

constexpr double kOpenDelaySeconds = 1.0; // the closing view's fade-out plays meanwhile

// A view of this scene: its field, its name for the log, and whether it fades with the screen.
struct Slot {
    engine::Ref<View> GameViewController::*field;
    const char* name;
    bool fades;
};

// Null for a gameplay identifier: not this scene's.
const Slot* SlotOf(Views view) {
    static const Slot kMainMenu{&GameViewController::mainMenu, "mainMenu", true};
    static const Slot kLevels{&GameViewController::levelSelection, "levelSelection", true};
    static const Slot kSettings{&GameViewController::settings, "settings", false};
    static const Slot kWeapons{&GameViewController::weaponSelection, "weaponSelection", true};
    switch (view) {
    case Views::MainMenu:
        return &kMainMenu;
    case Views::LevelSelection:
        return &kLevels;
    case Views::Settings:
        return &kSettings;
    case Views::Weapons:
        return &kWeapons;
    default:
        return nullptr;
    }
}

} // namespace

GameViewController* GameViewController::Instance() {
    return FoundByName(instance, "GameViewController");
}

// A main menu already shown is left alone; otherwise it opens through the same one-second wait as
// any other view.
void GameViewController::OnStarted() {
    const View* menu = mainMenu.Get();
    if (!menu || !menu->IsShown()) OpenView(Views::MainMenu);
}

void GameViewController::OpenView(Views view) {
    StartRoutine(OpenViews(view));
}

engine::Routine GameViewController::OpenViews(Views view) {
    co_await engine::WaitSeconds{kOpenDelaySeconds};
    const Slot* slot = SlotOf(view);
    if (!slot) co_return;
    if (View* shown = Wired(this->*slot->field, "GameViewController", slot->name)) shown->Open();
    if (slot->fades) fadeIn.Raise();
}

void GameViewController::CloseView(Views view) {
    const Slot* slot = SlotOf(view);
    if (!slot) return;
    if (View* hidden = Wired(this->*slot->field, "GameViewController", slot->name)) hidden->Close();
    if (slot->fades) fadeOut.Raise();
}

const engine::OperationTable GameViewController::kOperations{{
    engine::Operation<&GameViewController::OpenView>(
        "OpenView", {engine::LogLevel::Error, "{name}: the argument is not a view identifier"}),
    engine::Operation<&GameViewController::CloseView>(
        "CloseView", {engine::LogLevel::Error, "{name}: the argument is not a view identifier"}),
}};
