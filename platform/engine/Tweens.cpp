// Volume tweens on audio sources, advanced by the engine on wall time; they hold sources only
// through weak refs, so a destroyed source simply ends its tweens.
#include "platform/engine/Tweens.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

#include <exception>
#include <string>

namespace engine {

void Tweens::Volume(AudioSource& source, float target, double durationSeconds,
                    std::function<void()> onComplete) {
    tweens_.push_back(VolumeTween{source, source.Volume(), target, Clock::ToNanos(durationSeconds),
                                  0, std::move(onComplete)});
}

void Tweens::Advance(std::int64_t unscaledDeltaNanos) {
    // Completions may start new tweens: those wait for the next advance.
    std::vector<std::function<void()>> completions;
    const std::size_t count = tweens_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        VolumeTween& tween = tweens_[i];
        AudioSource* source = tween.source.Get();
        if (!source) continue;
        tween.elapsedNanos += unscaledDeltaNanos;
        const bool arrived = tween.elapsedNanos >= tween.durationNanos;
        const float t = arrived ? 1.0f
                                : static_cast<float>(static_cast<double>(tween.elapsedNanos) /
                                                     static_cast<double>(tween.durationNanos));
        source->SetVolume(tween.from + (tween.to - tween.from) * t);
        if (arrived) {
            if (tween.onComplete) completions.push_back(std::move(tween.onComplete));
            continue;
        }
        if (kept != i) tweens_[kept] = std::move(tween);
        ++kept;
    }
    tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(kept),
                  tweens_.begin() + static_cast<std::ptrdiff_t>(count));
    // A failing completion must not end the frame nor keep the others from running.
    for (auto& completion : completions) {
        try {
            completion();
        } catch (const std::exception& e) {
            LogError(std::string("volume tween completion failed: ") + e.what());
        } catch (...) {
            LogError("volume tween completion failed");
        }
    }
}

} // namespace engine
