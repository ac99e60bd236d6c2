// Opacity clips on the widget of the same object, advanced on game time while the player runs.
// Knows only the base widget's colour, never which kind of widget it is.
#include "platform/engine/AnimationPlayer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Widget.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Durations are floats: kept to the microsecond, a clip written as 0.1 s ends after exactly
// five frames of 0.02 s instead of one nanosecond later.
std::int64_t DurationNanos(const AnimationClip& clip) {
    if (!(clip.durationSeconds > 0.0f)) return 0;
    return Clock::ToNanos(std::round(static_cast<double>(clip.durationSeconds) * 1e6) * 1e-6);
}

} // namespace

float AnimationClip::OpacityAt(float t) const {
    if (keys.empty()) return 1.0f;
    // Keys at one time make a cut: the later one holds from that time on.
    if (t >= keys.back().timeSeconds) return keys.back().opacity;
    if (t < keys.front().timeSeconds) return keys.front().opacity;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& before = keys[i - 1];
        const Key& after = keys[i];
        if (t >= after.timeSeconds) continue;
        const float span = after.timeSeconds - before.timeSeconds;
        if (span <= 0.0f) return after.opacity;
        return before.opacity + (after.opacity - before.opacity) * (t - before.timeSeconds) / span;
    }
    return keys.back().opacity;
}

AnimationClip AnimationClip::Fade(std::string name, float from, float to, float durationSeconds) {
    return AnimationClip{std::move(name), durationSeconds, {{0.0f, from}, {durationSeconds, to}}};
}

bool AnimationPlayer::Play(std::string_view name) {
    const auto it = std::find_if(clips.begin(), clips.end(),
                                 [name](const AnimationClip& c) { return c.name == name; });
    if (it == clips.end()) {
        LogWarning("animation player on '" + Object().Name() + "' has no clip '" +
                   std::string(name) + "'");
        return false;
    }
    if (!Get<Widget>())
        LogWarning("animation player on '" + Object().Name() + "' has no widget to fade");
    playing_ = static_cast<std::size_t>(it - clips.begin());
    elapsedNanos_ = 0;
    startFrame_ = Host().Time().FrameCount();
    played_.push_back(it->name);
    Apply(it->OpacityAt(0.0f));
    if (DurationNanos(*it) == 0) playing_.reset(); // nothing left to play
    return true;
}

void AnimationPlayer::Stop() {
    playing_.reset();
}

const std::string* AnimationPlayer::PlayingClip() const {
    if (!playing_ || *playing_ >= clips.size()) return nullptr;
    return &clips[*playing_].name;
}

void AnimationPlayer::OnFrame() {
    if (!playing_) return;
    if (*playing_ >= clips.size()) { // the clip list changed under the running clip
        playing_.reset();
        return;
    }
    const Clock& time = Host().Time();
    if (time.FrameCount() == startFrame_) return; // started this frame: its time is not ours
    const AnimationClip& clip = clips[*playing_];
    const std::int64_t duration = DurationNanos(clip);
    elapsedNanos_ = std::min(elapsedNanos_ + time.DeltaNanos(), duration);
    Apply(clip.OpacityAt(elapsedNanos_ == duration
                             ? clip.durationSeconds
                             : static_cast<float>(static_cast<double>(elapsedNanos_) * 1e-9)));
    if (elapsedNanos_ == duration) playing_.reset(); // holds the last opacity
}

void AnimationPlayer::Apply(float opacity) {
    if (Widget* widget = Get<Widget>()) widget->color = widget->color.WithAlpha(opacity);
}

} // namespace engine
