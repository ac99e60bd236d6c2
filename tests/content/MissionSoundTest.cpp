// The mission's sounds as the game ships them, heard through the audio output: footsteps while
// the player walks, a report and where the shot landed (a man, a wall), a soldier's cry as he
// falls; each at its share of the settings' effects volume, and nothing heard with effects off.
#include "audio/SoundController.h"
#include "content/GamePlayScene.h"
#include "mission/GamePlayManager.h"
#include "platform/engine/AudioSource.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/Player.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/render/AudioOutput.h"
#include "state/GameController.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::AudioSource;
using engine::SceneObject;
using engine::Vector3;

constexpr float kEffectsVolume = 0.8f;

struct Heard {
    std::map<std::string, float> volumes; // every clip played, at the volume it was given
    double loudness = 0;                  // of everything the output mixed, music off
};

// Plays a short fight in the industrial hall with effects on or off and listens.
Heard PlayAFight(bool effectsOn) {
    testing_support::TestEngine t;
    t->RegisterScene("Start", [](engine::SceneBuild& b) {
        b.Object("GameController").Add<GameController>();
        SceneObject& o = b.Object("SoundController");
        auto& sound = o.Add<SoundController>();
        sound.sfxVolume = kEffectsVolume;
        sound.bgMusicAudioSource = o.AddChild("Music").Add<AudioSource>();
        sound.sfxAudioSource = o.AddChild("Effects").Add<AudioSource>();
    });
    SoundController::SetIsMusicEnabled(false);
    SoundController::SetIsSFXEnabled(effectsOn);
    t->LoadScene("Start");
    t.Step(2);
    GameController::Instance()->GetGameData().SetCurrentEnv("industrial");
    t->RegisterScene(content::kGamePlayScene, content::BuildGamePlayScene);
    t->LoadScene(content::kGamePlayScene);
    t.Step(2);

    render::AudioOutput out;
    Heard heard;
    std::vector<float> buffer(960);
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            t.Step();
            out.Follow(t.Engine());
            out.Voices().Mix(buffer.data(), buffer.size());
            for (const float s : buffer)
                heard.loudness += static_cast<double>(s) * s;
        }
    };
    GamePlayManager* manager = t->FindFirst<GamePlayManager>();
    kit::Player* player = t->FindFirst<kit::Player>();
    kit::Weapon* gun = manager->weaponInventory->Current();
    SceneObject& body = player->Object();
    std::vector<const AudioSource*> sources = {player->voice.Get(), gun->audio.Get()};

    body.Get<kit::PlayerInput>()->moveForward = 1; // a second's walk
    frames(50);
    body.Get<kit::PlayerInput>()->moveForward = 0;

    body.SetRotation(engine::Quaternion::Euler(0, 180, 0)); // the hall's wall behind him
    frames(1);
    gun->Fire();
    frames(10);

    kit::EnemyDamage* enemy = t->FindFirst<kit::EnemyDamage>();
    body.SetPosition(enemy->Object().Position() - Vector3{0, 0, 3}); // facing him, close
    body.SetRotation(engine::Quaternion::Euler(0, 0, 0));
    frames(1);
    gun->Fire();
    frames(10);

    kit::EnemyHit kill;
    kill.damage = 1000;
    kill.fromPlayer = true;
    enemy->ApplyDamage(kill);
    if (SceneObject* fallen = enemy->Body()) sources.push_back(fallen->Get<AudioSource>());
    frames(30);

    for (const AudioSource* source : sources)
        if (source)
            for (const AudioSource::Event& e : source->History())
                if (e.kind == AudioSource::EventKind::OneShot) heard.volumes[e.clip] = e.volume;
    return heard;
}

TEST(MissionSound, StepsShotsWhereTheyLandAndFallsAreHeardAtTheSettingsVolume) {
    const Heard on = PlayAFight(true);
    const std::map<std::string, float> expected = {
        {"footstep", kEffectsVolume},
        {"submachine gun shot", kEffectsVolume},
        {"wall impact", kEffectsVolume},
        {"enemy hit", kEffectsVolume},
        {"man death fall", kEffectsVolume * 0.45f},
    };
    for (const auto& [clip, volume] : expected) {
        SCOPED_TRACE(clip);
        ASSERT_EQ(on.volumes.count(clip), 1u);
        EXPECT_NEAR(on.volumes.at(clip), volume, 1e-4f);
    }
    EXPECT_GT(on.loudness, 1.0);

    const Heard off = PlayAFight(false);
    for (const auto& [clip, volume] : expected) {
        SCOPED_TRACE(clip);
        ASSERT_EQ(off.volumes.count(clip), 1u) << "played, as the fight goes the same way";
        EXPECT_EQ(off.volumes.at(clip), 0.0f);
    }
    EXPECT_EQ(off.loudness, 0.0) << "effects off: not a sample heard";
}

} // namespace
