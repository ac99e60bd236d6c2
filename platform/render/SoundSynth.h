// The game's sounds made by our own code from a clip's name and length, sample by sample (no
// recorded assets): menu and mission tracks that loop without a seam, a soft wind, the click,
// light and heavy shots, the knife's swish, the reload's two clicks, hits on a man and on a
// wall, a man falling, a footstep; any other name a short soft tone. Pure functions of the sample
// index, so deterministic; no sound device.
#pragma once

#include <cstdint>
#include <string_view>

namespace render {

class SoundSynth {
public:
    static constexpr int kSampleRate = 48000;

    enum class Kind {
        MenuTrack,
        MissionTrack,
        Ambience,
        Click,
        Shot,
        HeavyShot,
        Swish,
        Reload,
        Hit,
        Impact,
        Death,
        Step,
        Neutral
    };

    // By words in the name, whatever their case, the first rule that matches:
    // "click"/"button"; "reload"; "knife"/"swish"; "shotgun"/"sniper"/"heavy";
    // "shot"/"shoot"/"fire"/"gun"; "impact"/"wall"; "death"/"fall"; "step"/"foot";
    // "hit"/"hurt"/"damage";
    // "gameplay"/"mission"; "menu"/"ui"/"music"/"theme"; "ambience"/"ambient"/"wind";
    // otherwise Neutral.
    static Kind KindOf(std::string_view clipName);
    // Sample `index` (-1..1) of a sound `length` samples long; 0 outside it.
    static float Sample(Kind kind, std::int64_t index, std::int64_t length);
};

} // namespace render
