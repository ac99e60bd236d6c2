// One place for the app's comings and goings, so the phone's events and the desktop's window
// events lead to the same game.
#include "app/AppLifecycle.h"

#include "app/PlayerControls.h"
#include "platform/ads/NetworkHost.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/AudioOutput.h"

// Events are taken one by one in their order, not reduced to the final state: Hidden and Shown in
// the same frame still go through EnterBackground and then ComeBack, so the mission ends up
// paused.
void AppLifecycle::Follow(const render::InputState& input, engine::Engine& world,
                          render::AudioOutput& audio) {
    for (const render::AppEvent event : input.AppEvents())
        Take(event, world, &audio);
}

void AppLifecycle::Take(render::AppEvent event, engine::Engine& world, render::AudioOutput* audio) {
    // Comparing before and after makes the handlers run on a change only. With FocusLost, Hidden,
    // Shown, FocusGained, the first event enters the background, the next two change nothing, and
    // the last comes back.
    const bool wasInFront = InFront();
    switch (event) {
    case render::AppEvent::Hidden:
        hidden_ = true;
        break;
    case render::AppEvent::Shown:
        hidden_ = false;
        break;
    case render::AppEvent::FocusLost:
        focused_ = false;
        break;
    case render::AppEvent::FocusGained:
        focused_ = true;
        break;
    case render::AppEvent::LowMemory:
        engine::LogWarning("app: the system is low on memory");
        break;
    case render::AppEvent::Terminating:
        engine::LogInfo("app: the system ends the app");
        terminated_ = true;
        // Terminating touches neither hidden_ nor focused_, so EnterBackground will not run for it
        // and the store has to be written here.
        world.Flush();
        break;
    }
    if (wasInFront && !InFront()) EnterBackground(world, audio);
    if (!wasInFront && InFront()) ComeBack(audio);
}

void AppLifecycle::EnterBackground(engine::Engine& world, render::AudioOutput* audio) {
    engine::LogInfo("app: in the background");
    // Pausing comes before the flush, so whatever the pause puts in the store is written with it.
    PauseOnLostFocus(world);
    world.Flush(); // the system may end the app from here without a word
    if (audio) audio->SetPaused(true);
    if (auto* ads = adnet::NetworkHost::Find()) ads->SetInFront(false);
}

void AppLifecycle::ComeBack(render::AudioOutput* audio) {
    engine::LogInfo("app: back in front");
    if (audio) audio->SetPaused(false);
    if (auto* ads = adnet::NetworkHost::Find()) ads->SetInFront(true);
}
