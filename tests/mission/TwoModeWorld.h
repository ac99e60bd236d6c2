// A two-mode gameplay scene built by hand for the mission controller's tests: two areas with ten
// level objects (even ones shown) and three spawn points each, on a floor; the kit player as
// Player2 (input, hunger relay, mouse look, camera, weapons in slots 0 to 2 with slot 2 not
// carried); a plain Player; the panels, labels and a sound controller; and the scenes the
// mission loads. Frames are a quarter second, a binary fraction, so countdowns add up exactly.
#pragma once

#include "audio/SoundController.h"
#include "mission/GameManager.h"
#include "mission/PlayerDie.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextLabel.h"
#include "platform/kit/MouseLook.h"
#include "platform/kit/Player.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/ViewCamera.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponInventory.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace mission_testing {

using engine::SceneObject;
using engine::TextLabel;
using engine::Vector3;

// Compares the straight-line distance, not each axis on its own: an error of 0.0008 on two axes
// makes about 0.00113 and fails at the default tolerance, while a distance equal to the tolerance
// passes. Returning an AssertionResult lets EXPECT_TRUE print both points on failure.
inline testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    if (Vector3::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// The raw pointers are borrowed: they refer to objects and components created in the engine of t,
// and the world never deletes them. Tests change stored values and gm's fields between
// construction and Start(), because the controller's set-up runs in Start().
struct TwoModeWorld {
    // Used both as the engine's step and as the divisor in StarveInNextFrame(), so the two cannot
    // drift apart.
    static constexpr double kFrame = 0.25;

    testing_support::TestEngine t;
    engine::AudioClip menuTrack{"menu", 600.0};
    engine::AudioClip missionTrack{"mission", 600.0};
    // Clicks() finds this clip by its name in the playback history; the two strings must stay
    // equal.
    engine::AudioClip click{"click", 0.2};

    SoundController* sound = nullptr;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* effects = nullptr;

    SceneObject* manager = nullptr;
    GameManager* gm = nullptr;
    SceneObject* mode1 = nullptr;
    SceneObject* mode2 = nullptr;
    // Filled in the same order as the controller's own lists, so an index drawn by gm picks the
    // same object here, as in points1[gm->index].
    std::vector<SceneObject*> levels1, levels2, points1, points2;

    SceneObject* player = nullptr;  // the plain Player
    SceneObject* player2 = nullptr; // the kit player
    kit::PlayerInput* input = nullptr;
    kit::Player* kitPlayer = nullptr;
    TextLabel* kitHealth = nullptr; // the kit's own read-out
    PlayerDie* relay = nullptr;
    kit::MouseLook* look = nullptr;
    SceneObject* holder = nullptr;
    kit::WeaponInventory* inventory = nullptr;
    // The position in this list is the inventory slot.
    std::vector<kit::Weapon*> weapons;

    SceneObject *pausePanel = nullptr, *revivePanel = nullptr, *ui = nullptr, *map = nullptr,
                *crosshair = nullptr, *loading = nullptr, *painfade = nullptr;
    TextLabel *health = nullptr, *time = nullptr, *alive = nullptr, *killed = nullptr,
              *heading = nullptr, *description = nullptr, *error = nullptr;

    // Neither start lies on a spawn point, all of which are at least 10 from zero on x, so a
    // player that was moved can be told from one that was not.
    static constexpr Vector3 kPlayerStart{0, 0, 0};
    static constexpr Vector3 kPlayer2Start{1, 0, 1};

    // The controller has to exist before the areas, players and panels are built, since each of
    // those steps wires its objects into gm. The seed decides the random draws: a test that needs
    // different spawn indexes for the two modes picks a seed that gives them.
    explicit TwoModeWorld(std::uint64_t seed = 1) : t(seed, kFrame) {
        // Each scene holds one object named after it. The lambda copies the pointer because the
        // builder can run after the loop has ended; the string literal it points to lives on.
        for (const char* scene : {"MainMenu", "GamePlay", "GameOver"})
            t->RegisterScene(scene, [scene](engine::SceneBuild& b) { b.Object(scene); });
        BuildSound();
        Floor();
        manager = &t->CreateObject("GameManager");
        gm = &manager->Add<GameManager>();
        BuildAreas();
        BuildPlayers();
        BuildPanels();
        gm->TotalTime = 77; // scene values, kept by a mode the set-up does not know
        gm->Alive = 3;
        gm->Killed = 1;
    }

    // The set-up runs in a frame that passes no time, so the first read-out is the full count.
    void Start() { t->Frame(0); }
    // Meant for multiples of kFrame: 0.25 is one frame, 1.75 is seven.
    void Run(double seconds) { t.Advance(seconds); }
    // Call it before Start() so that the set-up finds the values. The weapon number is not a slot
    // index: the revive test stores 1 and ends up with slot 2.
    void Store(int mode, int level, int level2, int weapon) {
        engine::PreferenceStore& store = t->Store();
        store.SetInt("Mode", mode);
        store.SetInt("Level", level);
        store.SetInt("Level2", level2);
        store.SetInt("Weapon", weapon);
    }
    // The fallback tells an outcome that was never stored from one that was.
    std::string Outcome() { return t->Store().GetText("GameOver", "<none>"); }
    std::string Scene() { return t->CurrentSceneName(); }
    // Recounts the history on each call, so the result is a running total rather than the clicks
    // since the last call.
    int Clicks() const {
        int count = 0;
        for (const auto& event : effects->History())
            if (event.kind == engine::AudioSource::EventKind::OneShot && event.clip == "click")
                ++count;
        return count;
    }
    // Hunger eats the last hit points in the coming frame; the kit then sends "Die".
    void StarveInNextFrame() {
        kitPlayer->hungerEnabled = true;
        kitPlayer->hunger = kitPlayer->maxHunger;
        // Spreads the present hit points over one frame: 100 / 0.25 gives 400 a second, which
        // takes exactly 100 in the next frame. Healing between this call and that frame would
        // leave the player alive. The settings stay after the death, so the revive test feeds the
        // player before the video completes.
        kitPlayer->starvingDamagePerSecond = kitPlayer->hitPoints / static_cast<float>(kFrame);
    }

private:
    TextLabel& Label(const std::string& name) { return t->CreateObject(name).Add<TextLabel>(); }

    void BuildSound() {
        SceneObject& o = t->CreateObject("SoundController");
        o.SetActive(false); // wired first, then shown: the controller starts with its sources
        auto& m = o.AddChild("Music").Add<engine::AudioSource>();
        m.clip = menuTrack;
        m.loop = true;
        auto& e = o.AddChild("Effects").Add<engine::AudioSource>();
        auto& c = o.Add<SoundController>();
        c.bgMusicAudioSource = &m;
        c.sfxAudioSource = &e;
        c.bgMusicGamePlay = missionTrack;
        c.bgMusicUI = menuTrack;
        c.ButtonSound = click;
        o.SetActive(true);
        sound = &c;
        music = &m;
        effects = &e;
    }

    void Floor() {
        SceneObject& floor = t->CreateObject("Floor");
        // Half of the box's height of 1 is above its centre, which puts the top at y = 0, level
        // with the players and spawn points.
        floor.SetPosition({0, -0.5f, 0});
        floor.Add<engine::BoxCollider>().size = {400, 1, 400};
    }

    void BuildAreas() {
        // Adds every object to the world's list and the controller's list in one step to keep
        // their indexes equal. The explicit return type matters: without it the lambda would
        // return the root by value instead of a reference to it.
        const auto area = [&](const char* name, float side, std::vector<SceneObject*>& levels,
                              std::vector<SceneObject*>& points,
                              std::vector<GameManager::ObjectRef>& levelRefs,
                              std::vector<GameManager::ObjectRef>& pointRefs) -> SceneObject& {
            SceneObject& root = t->CreateObject(name);
            for (int j = 0; j < 10; ++j) {
                SceneObject& level =
                    root.AddChild(std::string(name) + "-Mission" + std::to_string(j + 1));
                // Index 0, named Mission1, is shown and index 1 hidden, so a set-up that selects
                // one level has objects to hide as well as to show.
                level.SetActive(j % 2 == 0);
                levels.push_back(&level);
                levelRefs.emplace_back(level);
            }
            for (int k = 0; k < 3; ++k) {
                SceneObject& point =
                    root.AddChild(std::string(name) + "-Spawn" + std::to_string(k + 1));
                // Side 1 gives (10, 0, 5), (20, 0, 5) and (30, 0, 5); side -1 mirrors them to
                // negative x and z. No two points coincide, so a position identifies both the area
                // and the index.
                point.SetPosition({side * 10.0f * static_cast<float>(k + 1), 0, side * 5.0f});
                // Differs from the 30 degrees Player2 starts with, so a rotation taken from the
                // point is noticeable.
                point.SetRotation(engine::Quaternion::Euler(0, 90, 0));
                points.push_back(&point);
                pointRefs.emplace_back(point);
            }
            return root;
        };
        mode1 = &area("Mode1", 1, levels1, points1, gm->Levels, gm->Mode1PlayerPoints);
        mode2 = &area("Mode2", -1, levels2, points2, gm->Levels2, gm->Mode2PlayerPoints);
        gm->mode1 = mode1;
        gm->mode2 = mode2;
    }

    void BuildPlayers() {
        player = &t->CreateObject("Player");
        player->SetPosition(kPlayerStart);
        gm->Player = player;

        player2 = &t->CreateObject("Player2");
        player2->SetPosition(kPlayer2Start);
        player2->SetRotation(engine::Quaternion::Euler(0, 30, 0));
        input = &player2->Add<kit::PlayerInput>();
        kitPlayer = &player2->Add<kit::Player>();
        kitHealth = &Label("KitHealth");
        kitPlayer->healthText = kitHealth;
        relay = &player2->Add<PlayerDie>();
        // The relay is given the object, not the component, and needs a GameManager on it to hand
        // the death over.
        relay->gm = manager;
        SceneObject& view = player2->AddChild("View");
        view.SetLocalPosition({0, 1.6f, 0});
        look = &view.Add<kit::MouseLook>();
        SceneObject& eye = view.AddChild("Camera");
        eye.Add<kit::ViewCamera>();
        holder = &eye.AddChild("WeaponsHolder");
        inventory = &holder->Add<kit::WeaponInventory>();
        for (const char* name : {"Knife", "Pistol", "Rifle"}) {
            SceneObject& w = holder->AddChild(name);
            kit::Weapon& weapon = w.Add<kit::Weapon>();
            weapon.stats.name = name;
            // Reads the size before this weapon is added: 0 and 1 give carried weapons, 2 gives a
            // Rifle that is not. Moved below the push_back, it would leave only the Knife carried.
            weapon.haveWeapon = weapons.size() < 2;
            weapons.push_back(&weapon);
            inventory->weapons.emplace_back(w);
        }
        gm->Player2 = player2;
        gm->fp = kitPlayer;
        gm->WeaponsHolder = holder;
    }

    void BuildPanels() {
        // The flag is the state before the controller's set-up has run.
        const auto object = [&](const char* name, bool shown) {
            SceneObject& o = t->CreateObject(name);
            o.SetActive(shown);
            return &o;
        };
        pausePanel = object("PausePanel", false);
        revivePanel = object("RevivePanel", false);
        ui = object("UI", true);
        map = object("Map", true);
        crosshair = object("Crosshair", true);
        loading = object("Loading", false);
        painfade = object("PainFade", true);
        gm->PausePanel = pausePanel;
        gm->revivePanel = revivePanel;
        gm->UI = ui;
        gm->Map = map;
        gm->Crosshair = crosshair;
        gm->Loading = loading;
        gm->painfade = painfade;

        health = &Label("Health");
        time = &Label("Time");
        alive = &Label("Alive");
        killed = &Label("Killed");
        heading = &Label("ReviveHeading");
        description = &Label("ReviveDescription");
        error = &Label("ErrorMessage");
        // Hides the whole object, which is what the tests check, so the message counts as shown
        // only once the controller activates it.
        error->Object().SetActive(false);
        gm->playerhealthtext = health;
        gm->TimeText = time;
        gm->AliveText = alive;
        gm->KilledText = killed;
        gm->RHText = heading;
        gm->RDText = description;
        gm->errorMsg = error;
    }
};

} // namespace mission_testing
