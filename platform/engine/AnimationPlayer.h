// Named clips that play an opacity curve over a duration on the colour of the widget on the
// same object (image or text label). Playing a clip starts it from its beginning and replaces
// the clip playing. Clips run on game time. A name the player lacks plays nothing.
#pragma once

#include "platform/engine/Component.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimationClip {
    struct Key {
        float timeSeconds;
        float opacity;
    };
    std::string name;
    float durationSeconds = 0;
    std::vector<Key> keys; // by time; opacity between keys is linear

    // Opacity at `t` seconds into the clip (held at the ends).
    float OpacityAt(float t) const;
    // A fade from one opacity to another over the duration.
    static AnimationClip Fade(std::string name, float from, float to, float durationSeconds);
};

class AnimationPlayer : public ComponentOf<AnimationPlayer> {
public:
    std::vector<AnimationClip> clips;

    // False (and nothing changes) when there is no clip of that name.
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying() const { return playing_.has_value(); }
    const std::string* PlayingClip() const;
    // Every clip started, in order, for tests and tools.
    const std::vector<std::string>& Played() const { return played_; }

    void OnFrame() override;

private:
    void Apply(float opacity);
    std::optional<std::size_t> playing_;
    std::int64_t elapsedNanos_ = 0; // whole nanoseconds, so stepped frames add up exactly
    std::uint64_t startFrame_ = 0;  // the frame Play ran in does not advance the clip
    std::vector<std::string> played_;
};

} // namespace engine
