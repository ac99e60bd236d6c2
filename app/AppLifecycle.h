// The app's life as the system tells it, followed by the game: sent to the background (a phone's
// home key, a minimised window, or a window that lost its focus) a running mission pauses as the
// pause input pauses it, the store is written at once, the sound stops and the ad networks hold
// their shows; back in front the sound and the ads go on and the mission stays paused. Nothing is
// drawn while nothing of the app is seen. Low memory is logged; the system's end writes the store.
// Knows the engine, the front end, the kit's player input and the simulated ad networks.
#pragma once

#include "platform/render/InputState.h"

#include <vector>

namespace engine {
class Engine;
}
namespace render {
class AudioOutput;
}

class AppLifecycle {
public:
    // Takes this frame's news of the app's life; call after the front end polled, before the
    // engine frame (so the pause lands in it).
    void Follow(const render::InputState& input, engine::Engine& world, render::AudioOutput& audio);
    // The same for events told otherwise (a script, a replay); `audio` null without a window.
    void Follow(const std::vector<render::AppEvent>& events, engine::Engine& world,
                render::AudioOutput* audio);

    // In front: seen and with the focus.
    bool InFront() const { return !hidden_ && focused_; }
    // Whether frames are drawn: the app is seen (a window without the focus still is).
    bool Seen() const { return !hidden_; }
    // The system is ending the app: the loop stops.
    bool Terminated() const { return terminated_; }

private:
    void EnterBackground(engine::Engine& world, render::AudioOutput* audio);
    void ComeBack(render::AudioOutput* audio);

    bool hidden_ = false;
    bool focused_ = true;
    bool terminated_ = false;
};
