// The app's life as the system tells it, followed by the game: sent to the background (a phone's
// home key, a minimised or hidden window, or a window that lost its focus) a running mission
// pauses as the pause input pauses it, the store is written at once, the sound stops, the ad
// networks hold their shows and nothing is drawn; back in front the sound and the ads go on, the
// frames are drawn again and the mission stays paused. Low memory is logged; the system's end
// writes the store. Knows the engine, the front end, the kit's player input and the simulated ad
// networks.
#pragma once

#include "platform/render/InputState.h"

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
    // One piece of news, where no window brings it (a script run headless); `audio` may be null.
    void Take(render::AppEvent event, engine::Engine& world, render::AudioOutput* audio);

    // In front: seen and with the focus.
    bool InFront() const { return !hidden_ && focused_; }
    // Whether frames are drawn: only in front. On the desktop a window without the focus is away
    // as a minimised one is: its last frame stays up, the paused game under it.
    bool Seen() const { return InFront(); }
    // The system is ending the app: the loop stops.
    bool Terminated() const { return terminated_; }

private:
    void EnterBackground(engine::Engine& world, render::AudioOutput* audio);
    void ComeBack(render::AudioOutput* audio);

    bool hidden_ = false;
    bool focused_ = true;
    bool terminated_ = false;
};
