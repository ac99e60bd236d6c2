// The menu scene's open sequences and close table. Every open waits the same second as the
// close it follows, so the old view hides and the new one shows in the same frame.
#include "screens/GameViewController.h"

#include "platform/engine/Engine.h"

#include <string>

namespace {

constexpr double kOpenDelaySeconds = 1.0; // the closing view's fade-out plays meanwhile

// Logs an unset field and returns null, so the callers skip the view but still raise its fade.
View* Wired(const engine::Ref<View>& view, const char* field) {
    View* found = view.Get();
    if (!found)
        engine::LogError(std::string("GameViewController: the view '") + field + "' is not set");
    return found;
}

} // namespace

// The controller found is cached; the search by object name runs again whenever the reference is
// empty, and the result is null without an engine or such an object.
GameViewController* GameViewController::Instance() {
    if (instance.Get() == nullptr) {
        engine::Engine* running = engine::Engine::CurrentOrNull();
        engine::SceneObject* object = running ? running->FindObject("GameViewController") : nullptr;
        instance = object ? object->Get<GameViewController>() : nullptr;
    }
    return instance.Get();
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
    switch (view) {
    case Views::MainMenu:
        // Opened before the raise, since a FadingWidget listens only while shown.
        if (View* menu = Wired(mainMenu, "mainMenu")) menu->Open();
        fadeIn.Raise();
        break;
    case Views::LevelSelection:
        if (View* levels = Wired(levelSelection, "levelSelection")) levels->Open();
        fadeIn.Raise();
        break;
    case Views::Settings:
        // No fade for settings: the events are class-wide, so raising one would also replay the
        // clips of widgets still shown in other views.
        if (View* panel = Wired(settings, "settings")) panel->Open();
        break;
    case Views::Weapons:
        if (View* weapons = Wired(weaponSelection, "weaponSelection")) weapons->Open();
        fadeIn.Raise();
        break;
    default:
        break; // a gameplay identifier: not this scene's
    }
}

// Unlike OpenView this acts at once, so the fade-out plays during the second that an OpenView
// called with it waits.
void GameViewController::CloseView(Views view) {
    switch (view) {
    case Views::MainMenu:
        if (View* menu = Wired(mainMenu, "mainMenu")) menu->Close();
        fadeOut.Raise();
        break;
    case Views::LevelSelection:
        if (View* levels = Wired(levelSelection, "levelSelection")) levels->Close();
        fadeOut.Raise();
        break;
    case Views::Settings:
        if (View* panel = Wired(settings, "settings")) panel->Close();
        break;
    case Views::Weapons:
        if (View* weapons = Wired(weaponSelection, "weaponSelection")) weapons->Close();
        fadeOut.Raise();
        break;
    default:
        // A gameplay identifier closes nothing and raises no fade.
        break;
    }
}

const engine::OperationTable GameViewController::kOperations{{
    engine::Operation<&GameViewController::OpenView>(
        "OpenView", {engine::LogLevel::Error, "{name}: the argument is not a view identifier"}),
    engine::Operation<&GameViewController::CloseView>(
        "CloseView", {engine::LogLevel::Error, "{name}: the argument is not a view identifier"}),
}};
