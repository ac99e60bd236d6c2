// The headless audio source: play state and positions kept from start times on the engine's
// unscaled clock, so sounds end on wall time even while the game is paused. Knows no sound
// device; the window front end reads this state.
#include "platform/engine/AudioSource.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>

namespace engine {

namespace {

double Seconds(std::int64_t nanos) {
    return static_cast<double>(nanos) * 1e-9;
}

bool Audible(const AudioClip& sound) {
    return sound && sound.LengthSeconds() > 0.0;
}

} // namespace

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioSource::CanStart(const AudioClip& sound) const {
    if (!Audible(sound)) return false; // nothing to hear: silently nothing
    if (!Enabled() || !Object().ActiveInHierarchy()) {
        // A hidden source never advances, so it would read as playing for ever.
        LogWarning("audio source on '" + Object().Name() + "' is hidden: '" + sound.Name() +
                   "' not played");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanStart(clip)) {
        playing_ = false;
        position_ = 0.0;
        return;
    }
    playing_ = true;
    position_ = 0.0;
    startedNanos_ = Host().Time().UnscaledNanos();
    Record(EventKind::Play, clip.Name(), volume_);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!CanStart(oneShot)) return;
    oneShots_.push_back(Voice{oneShot, volumeScale, 0.0, Host().Time().UnscaledNanos()});
    Record(EventKind::OneShot, oneShot.Name(), volume_ * volumeScale);
}

void AudioSource::Stop() {
    const bool wasPlaying = IsPlaying();
    playing_ = false;
    position_ = 0.0;
    oneShots_.clear();
    if (wasPlaying) Record(EventKind::Stop, {}, volume_);
}

bool AudioSource::IsPlaying() const {
    return playing_ || !oneShots_.empty();
}

void AudioSource::OnCreated() {
    if (playOnCreate && Enabled()) Play();
}

void AudioSource::OnFrame() {
    const std::int64_t now = Host().Time().UnscaledNanos();
    if (playing_) {
        const std::int64_t length = Clock::ToNanos(clip.LengthSeconds());
        if (length == 0) {
            playing_ = false; // the clip was taken away while it played
        } else if (loop) {
            // Each pass starts where the last ended, so turning the loop off ends this pass.
            startedNanos_ += (now - startedNanos_) / length * length;
        } else if (now - startedNanos_ >= length) {
            playing_ = false; // a natural end leaves no record
        }
        position_ = playing_ ? Seconds(now - startedNanos_) : 0.0;
    }
    std::erase_if(oneShots_, [now](const Voice& voice) {
        return now - voice.startedNanos >= Clock::ToNanos(voice.clip.LengthSeconds());
    });
    for (Voice& voice : oneShots_)
        voice.positionSeconds = Seconds(now - voice.startedNanos);
}

void AudioSource::OnDisabled() {
    Stop();
}

void AudioSource::Record(EventKind kind, const std::string& clipName, float volume) {
    history_.push_back(Event{kind, clipName, volume, Host().Time().UnscaledSeconds()});
    while (history_.size() > kHistoryLimit)
        history_.pop_front();
}

} // namespace engine
