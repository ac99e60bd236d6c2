// The sound controller on timelines of wall time: the music's start with its fade, track
// switches that fade down and restart, the stored on/off flags, the click, and which copy of
// the controller survives later scenes.
#include "audio/SoundController.h"
#include "platform/engine/Engine.h"
#include "state/DatabaseManager.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::AudioSource;
using EventKind = engine::AudioSource::EventKind;
using testing_support::TestEngine;
using Entries = std::vector<std::string>;

// Runs the sound controller in a test engine and checks its music and effects sources against
// exact frame times. SoundWorld registers the scenes and Load brings in a controller; a test then
// calls the controller, advances the clock and reads back volume, position, clip and recorded
// events. Expected start times count from the origin that Restart sets, so Restart has to come
// before the action being timed. Volumes met during a fade are compared within this tolerance, as
// float arithmetic need not hit them exactly.
constexpr float kVolumeTolerance = 1e-5f;

// A running engine whose two scenes each carry a sound controller with its two sources.
struct SoundWorld {
    TestEngine t; // 0.02 s frames
    // Sixty seconds is far longer than the three or so that a track plays in these tests, so the
    // looping source never wraps and its position equals the time played.
    engine::AudioClip menuTrack{"menu", 60.0};
    engine::AudioClip missionTrack{"mission", 60.0};
    engine::AudioClip click{"click", 0.2};
    double originSeconds = 0;

    SoundWorld() {
        for (const char* scene : {"MainMenu", "GamePlay"}) {
            // The builder runs on a later load and reads the clips through this, so a SoundWorld
            // must not be moved or copied while its engine can still load scenes.
            t->RegisterScene(scene, [this](engine::SceneBuild& b) {
                engine::SceneObject& o = b.Object("SoundController");
                auto& music = o.AddChild("Music").Add<AudioSource>();
                music.clip = menuTrack;
                music.loop = true;
                // A fade up begins at the source's present volume, so this zero makes the first
                // one run from 0 to 0.5.
                music.SetVolume(0.0f);
                auto& effects = o.AddChild("Effects").Add<AudioSource>();
                auto& c = o.Add<SoundController>();
                c.sfxVolume = 0.8f;
                c.bgMusicAudioSource = &music;
                c.sfxAudioSource = &effects;
                c.bgMusicGamePlay = missionTrack;
                c.bgMusicUI = menuTrack;
                c.ButtonSound = click;
                b.Object("Scenery");
            });
        }
    }

    // Loads the scene; its controller is created at the end of that frame.
    void Load(const char* scene) {
        t->LoadScene(scene);
        t.Step();
        ASSERT_NE(t->FindObject("Scenery"), nullptr);
    }
    SoundController& Controller() {
        SoundController* c = SoundController::Instance();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    AudioSource& Music() { return *Controller().bgMusicAudioSource; }
    AudioSource& Effects() { return *Controller().sfxAudioSource; }

    // Moves only the origin of the reported times; the engine, the track and a running fade go on
    // as they were.
    void Restart() { originSeconds = t->Time().UnscaledSeconds(); }
    // "<clip> <ms of wall time since the origin>" for each start of the music since the origin.
    Entries MusicStarts(const AudioSource& source) const {
        Entries starts;
        for (const auto& event : source.History()) {
            // Times held as doubles need not be exact multiples of a frame, so the entry is
            // rounded: 999.9999 reads as 1000. A start at the origin itself gives 0 and is kept;
            // earlier ones are negative and dropped.
            const double ms = (event.unscaledTime - originSeconds) * 1000.0;
            if (event.kind == EventKind::Play && ms >= 0)
                starts.push_back(event.clip + " " + std::to_string(std::llround(ms)));
        }
        return starts;
    }
};

// GoogleTest builds a new fixture for each test, so each gets its own engine and sources; the
// tests that loop over cases create a SoundWorld per case for the same fresh start.
struct SoundControllerTest : ::testing::Test, SoundWorld {};

TEST_F(SoundControllerTest, WithAnEmptyStoreTheFirstControllerStartsTheMusicFadingUpToHalf) {
    Restart();
    Load("MainMenu");
    EXPECT_TRUE(SoundController::IsSFXEnabled());
    EXPECT_TRUE(SoundController::IsMusicEnabled());
    EXPECT_FLOAT_EQ(Effects().Volume(), 0.8f) << "sfxVolume";
    EXPECT_EQ(MusicStarts(Music()), Entries{"menu 20"}) << "at creation, in the load frame";
    EXPECT_EQ(Music().Volume(), 0.0f);

    // The rise is 0.5 over two seconds: 0.25 after 1 s, 0.495 after 1.98 s and 0.5 at 2 s, where
    // one more frame shows that it stops.
    t.Advance(1.0);
    EXPECT_NEAR(Music().Volume(), 0.25f, kVolumeTolerance);
    t.Advance(0.98);
    EXPECT_NEAR(Music().Volume(), 0.495f, kVolumeTolerance);
    t.Step();
    EXPECT_NEAR(Music().Volume(), 0.5f, kVolumeTolerance);
    t.Step();
    EXPECT_NEAR(Music().Volume(), 0.5f, kVolumeTolerance);
    EXPECT_TRUE(Music().IsPlaying());
}

// Whatever the argument, a playing track fades down over a second and the chosen one starts
// from its beginning, the same track too.
TEST(SoundControllerSwitch, ChangeBGMusicFadesDownThenRestartsTheChosenTrack) {
    struct Case {
        SoundClip clip;
        const char* track;
    };
    // ButtonSound names no music, yet it is expected to bring in the menu track just as bgMusicUI
    // does.
    for (const Case& c :
         {Case{SoundClip::bgMusicGamePlay, "mission"}, Case{SoundClip::bgMusicUI, "menu"},
          Case{SoundClip::ButtonSound, "menu"}}) {
        SCOPED_TRACE(static_cast<int>(c.clip));
        SoundWorld w;
        w.Load("MainMenu");
        w.t.Advance(2.0); // faded up, two seconds into the menu track
        w.Restart();
        w.Controller().ChangeBGMusic(c.clip);

        w.t.Advance(0.98);
        // One frame before the switch the old track is still running, at 2 + 0.98 = 2.98 s and
        // volume 0.5 * (1 - 0.98) = 0.01. The next frame completes the second and starts the
        // chosen clip at volume 0.
        EXPECT_EQ(w.Music().clip.Name(), "menu");
        EXPECT_NEAR(w.Music().PlayPositionSeconds(), 2.98, 1e-9);
        EXPECT_NEAR(w.Music().Volume(), 0.01f, kVolumeTolerance);
        w.t.Step();
        EXPECT_EQ(w.MusicStarts(w.Music()), Entries{c.track + std::string(" 1000")});
        EXPECT_EQ(w.Music().PlayPositionSeconds(), 0.0);
        EXPECT_EQ(w.Music().Volume(), 0.0f);
        w.t.Advance(1.98);
        EXPECT_NEAR(w.Music().Volume(), 0.495f, kVolumeTolerance);
        w.t.Step();
        EXPECT_NEAR(w.Music().Volume(), 0.5f, kVolumeTolerance);
        EXPECT_EQ(w.Music().clip.Name(), c.track);
        EXPECT_TRUE(w.Music().IsPlaying());
    }
}

// Each switch waits out its own second and neither cancels the other: calls at 0 and 500 ms give
// starts at 1000 and 1500 ms, so the mission track plays for half a second before the menu track
// replaces it.
TEST_F(SoundControllerTest, OfTwoQuickSwitchesTheLaterTrackIsLeftPlaying) {
    Load("MainMenu");
    t.Advance(2.0);
    Restart();
    Controller().ChangeBGMusic(SoundClip::bgMusicGamePlay);
    t.Advance(0.5);
    Controller().ChangeBGMusic(SoundClip::bgMusicUI);
    t.Advance(0.48);
    EXPECT_EQ(MusicStarts(Music()), Entries{});
    t.Step();
    EXPECT_EQ(MusicStarts(Music()), Entries{"mission 1000"});
    t.Advance(0.48);
    EXPECT_EQ(MusicStarts(Music()), Entries{"mission 1000"});
    t.Step();
    EXPECT_EQ(MusicStarts(Music()), (Entries{"mission 1000", "menu 1500"}));

    t.Advance(2.0);
    EXPECT_EQ(Music().clip.Name(), "menu");
    EXPECT_NEAR(Music().PlayPositionSeconds(), 2.0, 1e-9);
    EXPECT_NEAR(Music().Volume(), 0.5f, kVolumeTolerance);
}

TEST_F(SoundControllerTest, WithMusicOffASwitchOnlyPutsTheTrackOnUntilMusicIsEnabled) {
    // Stored before the load because the controller starts its music at creation; set later, the
    // flag would find the track already playing.
    DatabaseManager::SetBool("IsMusicEnabled", false);
    Restart();
    Load("MainMenu");
    Controller().ChangeBGMusic(SoundClip::bgMusicGamePlay);
    // With nothing playing there is nothing to fade down, so the clip changes inside the call,
    // without a frame.
    EXPECT_EQ(Music().clip.Name(), "mission") << "at once";
    t.Advance(2.0);
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_EQ(MusicStarts(Music()), Entries{});

    Restart();
    Controller().EnableMusic();
    EXPECT_TRUE(DatabaseManager::GetBool("IsMusicEnabled", false));
    EXPECT_EQ(MusicStarts(Music()), Entries{"mission 0"});
    t.Advance(1.98);
    EXPECT_NEAR(Music().Volume(), 0.495f, kVolumeTolerance);
    t.Step();
    EXPECT_NEAR(Music().Volume(), 0.5f, kVolumeTolerance);
}

// The fade down goes on over the silent source, so the next start fades up from there.
TEST_F(SoundControllerTest, DisableMusicSilencesAtOnceAndEnableMusicStartsTheTrackAgain) {
    Load("MainMenu");
    t.Advance(2.0);
    Controller().DisableMusic();
    EXPECT_FALSE(Music().IsPlaying()) << "before any frame";
    EXPECT_FALSE(SoundController::IsMusicEnabled());
    Controller().PlayBGMusic();
    t.Advance(0.5);
    EXPECT_FALSE(Music().IsPlaying()) << "switched off: PlayBGMusic does nothing";
    // The fade down begun by DisableMusic is halfway through its second, from 0.5 to 0.25;
    // EnableMusic then climbs from 0.25 and reaches 0.5 within the two seconds advanced below.
    EXPECT_NEAR(Music().Volume(), 0.25f, kVolumeTolerance);

    Restart();
    Controller().EnableMusic();
    EXPECT_EQ(MusicStarts(Music()), Entries{"menu 0"});
    EXPECT_EQ(Music().PlayPositionSeconds(), 0.0);
    t.Advance(2.0);
    EXPECT_NEAR(Music().Volume(), 0.5f, kVolumeTolerance);
    EXPECT_NEAR(Music().PlayPositionSeconds(), 2.0, 1e-9);
}

TEST(SoundControllerEffects, PlaySoundSetsTheEffectsVolumeEvenWhenNothingPlays) {
    struct Case {
        const char* name;
        bool sfxOn;
        SoundClip clip;
        float volume;
        bool clicks;
    };
    const Case cases[] = {
        {"the click", true, SoundClip::ButtonSound, 1.0f, true},
        {"a quiet click", true, SoundClip::ButtonSound, 0.3f, true},
        {"the click with effects off", false, SoundClip::ButtonSound, 0.3f, false},
        {"a music clip", true, SoundClip::bgMusicUI, 1.0f, false},
        {"the other music clip", true, SoundClip::bgMusicGamePlay, 0.4f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundWorld w;
        w.Load("MainMenu");
        if (c.sfxOn) {
            w.Controller().EnableSFX();
        } else {
            w.Controller().DisableSFX();
        }
        // The fallback is the opposite of the expected flag, so a flag that was never stored fails
        // too.
        EXPECT_EQ(DatabaseManager::GetBool("IsSFXEnabled", !c.sfxOn), c.sfxOn);
        w.Controller().PlaySound(c.clip, c.volume);
        EXPECT_FLOAT_EQ(w.Effects().Volume(), c.volume);
        ASSERT_EQ(w.Effects().OneShots().size(), c.clicks ? 1u : 0u);
        if (c.clicks) {
            EXPECT_EQ(w.Effects().OneShots()[0].clip.Name(), "click");
            EXPECT_FLOAT_EQ(w.Effects().History().back().volume, c.volume);
        }
        w.t.Step();
        EXPECT_FLOAT_EQ(w.Effects().Volume(), c.volume) << "kept for later sounds";
    }
}

TEST_F(SoundControllerTest, ClicksOverlapOnTheEffectsSource) {
    Load("MainMenu");
    Controller().PlaySound(SoundClip::ButtonSound, 1.0f);
    t.Advance(0.1);
    // The click lasts 0.2 s, so the first is still sounding at 0.1 s and the second must join it,
    // not replace it.
    Controller().PlaySound(SoundClip::ButtonSound, 1.0f);
    EXPECT_EQ(Effects().OneShots().size(), 2u);
}

// The first controller stays; each later scene's copy sounds its own music for its one frame
// and is gone at once, even when nobody asked for Instance in between.
TEST_F(SoundControllerTest, LaterScenesCopiesGiveWayAndTheFirstMusicGoesOnUntouched) {
    Restart();
    Load("MainMenu");
    t.Advance(1.5);
    engine::Ref<SoundController> first(SoundController::Instance());
    ASSERT_TRUE(first);
    AudioSource& music = *first->bgMusicAudioSource;

    double playedSeconds = 1.5;
    for (const char* scene : {"GamePlay", "MainMenu", "GamePlay"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        // Load runs one frame of 0.02 s while the first track plays on; with the 0.5 s below,
        // three rounds take 1.5 s to 3.06 s.
        playedSeconds += 0.02;
        // Counted without a call to Instance since the load, because the copy has to give way by
        // itself and not in answer to that call.
        const auto controllers = t->FindAll<SoundController>(true);
        ASSERT_EQ(controllers.size(), 1u);
        EXPECT_EQ(controllers[0], first.Get());
        t.Advance(0.5);
        playedSeconds += 0.5;
    }
    EXPECT_EQ(SoundController::Instance(), first.Get());
    EXPECT_EQ(MusicStarts(music), Entries{"menu 20"}) << "never restarted";
    EXPECT_EQ(music.clip.Name(), "menu");
    EXPECT_NEAR(music.PlayPositionSeconds(), playedSeconds, 1e-9);
    EXPECT_NEAR(music.Volume(), 0.5f, kVolumeTolerance);
}

TEST_F(SoundControllerTest, InstanceIsTheRegisteredControllerAndNoneOnceItIsGone) {
    EXPECT_EQ(SoundController::Instance(), nullptr);
    Load("MainMenu");
    engine::Ref<SoundController> first(SoundController::Instance());
    ASSERT_TRUE(first);
    t->Destroy(first->Object());
    // Checked before the next Step, so the registration has to end with the Destroy call and
    // cannot wait for a frame.
    EXPECT_EQ(SoundController::Instance(), nullptr) << "gone at once";
    t.Step();
    t->LoadScene("GamePlay");
    t.Step();
    SoundController* second = SoundController::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(t->FindAll<SoundController>(true).size(), 1u);
    EXPECT_TRUE(second->bgMusicAudioSource->IsPlaying()) << "it starts its own music";
}

TEST_F(SoundControllerTest, MissingSourcesAreLoggedAndPlayNothing) {
    // Added without a scene builder, so neither source field is assigned and each of the three
    // calls below meets a missing source.
    auto& c = t->CreateObject("SoundController").Add<SoundController>();
    c.PlaySound(SoundClip::ButtonSound, 1.0f);
    c.ChangeBGMusic(SoundClip::bgMusicGamePlay);
    c.EnableMusic();
    t.Step();
    EXPECT_TRUE(t.Log().Contains("SoundController on 'SoundController': no music audio source"));
    EXPECT_TRUE(t.Log().Contains("SoundController on 'SoundController': no effects audio source"));
}

} // namespace
