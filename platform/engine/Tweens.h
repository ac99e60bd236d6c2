// Tweens change a value smoothly over unscaled time, so fades run on while the game is paused.
// The engine advances them once a frame, after the frame hooks. Several tweens on one source
// may run at once; each writes its value every frame (the one started last writes last) and
// calls its own completion. A tween whose target is destroyed ends without its completion.
#pragma once

#include "platform/engine/AudioSource.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Tweens {
public:
    // Moves the source's volume linearly from its value now to `target` over `durationSeconds`
    // of wall time; `onComplete` runs in the frame it arrives (a duration of 0 arrives in the
    // next advance). A completion that throws is logged and the frame goes on.
    void Volume(AudioSource& source, float target, double durationSeconds,
                std::function<void()> onComplete = {});

    void Advance(std::int64_t unscaledDeltaNanos);
    std::size_t Running() const { return tweens_.size(); }

private:
    struct VolumeTween {
        Ref<AudioSource> source;
        float from;
        float to;
        std::int64_t durationNanos;
        std::int64_t elapsedNanos;
        std::function<void()> onComplete;
    };
    std::vector<VolumeTween> tweens_;
};

} // namespace engine
