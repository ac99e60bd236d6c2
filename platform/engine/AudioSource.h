// A playing voice of the world: a clip, a volume 0..1, looping or not, and one-shots mixed over
// it. Headless, it keeps this state and advances play positions with unscaled time, so a clip
// that does not loop ends by itself; the window front end turns the same state into sound.
// Every start and stop is kept in a short record for tests and tools.
#pragma once

#include "platform/engine/AudioClip.h"
#include "platform/engine/Component.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace engine {

class AudioSource : public ComponentOf<AudioSource> {
public:
    enum class EventKind { Play, OneShot, Stop };
    struct Event {
        EventKind kind;
        std::string clip;    // empty for Stop
        float volume;        // the source's volume (times the one-shot's scale) at that moment
        double unscaledTime; // seconds of wall time since the engine started
    };
    struct Voice {
        AudioClip clip;
        float volumeScale;
        double positionSeconds;
        std::int64_t startedNanos = 0; // unscaled engine time it started
    };
    static constexpr std::size_t kHistoryLimit = 256; // older events are dropped

    AudioClip clip;
    bool loop = false;
    bool playOnCreate = false; // starts when the component is created

    float Volume() const { return volume_; }
    void SetVolume(float volume); // clamped to 0..1

    // Plays the clip from its beginning (a playing clip restarts). An empty clip or one of no
    // length leaves the source silent; a hidden source does not start (logged).
    void Play();
    // Plays `oneShot` once over whatever plays, at the source's volume times `volumeScale`.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    // True while the clip or a one-shot is sounding.
    bool IsPlaying() const;
    // True while the clip itself is sounding, one-shots aside.
    bool IsClipPlaying() const { return playing_; }
    double PlayPositionSeconds() const { return position_; }
    const std::vector<Voice>& OneShots() const { return oneShots_; }
    const std::deque<Event>& History() const { return history_; }

    void OnCreated() override;
    void OnFrame() override;
    void OnDisabled() override; // a hidden source falls silent

private:
    void Record(EventKind kind, const std::string& clipName, float volume);

    bool CanStart(const AudioClip& sound) const;

    float volume_ = 1.0f;
    bool playing_ = false;
    double position_ = 0.0;
    std::int64_t startedNanos_ = 0; // unscaled time the clip's current pass began
    std::vector<Voice> oneShots_;
    std::deque<Event> history_;
};

} // namespace engine
