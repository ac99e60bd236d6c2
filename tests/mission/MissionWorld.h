// A small gameplay scene built as the game builds it: the long-lived objects from a first
// scene, two environments with their positions in a row along +z (so a player facing +z
// shoots the nearest enemy first), the kit's player with the standard arsenal, the enemy
// template with its bar, the HUD, the three dialogs on the "UIViewController" and a loading
// screen. Every kit component has the game's hooks installed as scene content does.
#pragma once

#include "ads/IAdManager.h"
#include "audio/SoundController.h"
#include "mission/GamePlayManager.h"
#include "mission/KitHooks.h"
#include "platform/ads/NetworkHost.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/TextLabel.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/MouseLook.h"
#include "platform/kit/Player.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/StandardArsenal.h"
#include "platform/kit/ViewCamera.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/loading/LoadingScreen.h"
#include "screens/GameOver.h"
#include "screens/GamePause.h"
#include "screens/Revive.h"
#include "screens/UIViewController.h"
#include "state/GameController.h"
#include "tests/ads/AdsFixture.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace mission_testing {

using engine::SceneObject;
using engine::Vector3;

// The knobs of one MissionWorld, fixed before it is built. The seed, the network policy, `ads` and
// the stored progress values are used up in the world's constructor. The spot counts, `sceneRand`
// and `manager` are read by Build, so a test can still change those through the world's `options`
// until the gameplay scene loads.
struct MissionOptions {
    std::uint64_t seed = 1;
    int level = 1;
    int highLevel = 1;
    int weaponId = 2; // the assault rifle, slot 3
    std::string env;  // CurrentEnv before the scene loads
    int industEnemyPositions = 10;
    int portEnemyPositions = 10;
    int sceneRand = 0; // the manager's rand as the scene lays it out
    // When false, the scene has no GamePlayManager: the world's `manager` stays null, the revive
    // dialog gets no reference to one, and FireUntilKills must not be called.
    bool manager = true;
    bool ads = false;
    adnet::NetworkPolicy policy = adnet::NetworkPolicy::Manual();
};

// Each floor is 60 wide in x, so the hall covers -30 to 30 and the port 70 to 130, which leaves a
// gap of 40 between them.
constexpr float kPortX = 100; // the port stands apart from the industrial hall

// The constructor runs the "Start" scene and writes the stored progress; Load then brings in
// "GamePlay", whose Build fills the pointers below. Until then they are null and the spot lists
// empty, apart from `facade`, which the first scene sets. The engine owns the objects, and the
// pointers only look at them. The scene callbacks capture `this`, so a world must stay at the
// address where it was constructed.
struct MissionWorld {
    // Must be declared before `t`: members are initialised in declaration order, and `t` takes its
    // seed from here.
    MissionOptions options;
    testing_support::TestEngine t;
    engine::AudioClip click{"click", 0.2};
    engine::AudioClip missionTrack{"mission", 60.0};
    engine::AudioClip menuTrack{"menu", 60.0};

    // Stays null unless `options.ads` is set.
    IAdManager* facade = nullptr;
    GamePlayManager* manager = nullptr;
    SceneObject* playerObject = nullptr;
    kit::Player* player = nullptr;
    kit::PlayerInput* input = nullptr;
    kit::MouseLook* look = nullptr;
    kit::WeaponInventory* inventory = nullptr;
    UIViewController* views = nullptr;
    GameOver* gameOver = nullptr;
    GamePause* pause = nullptr;
    Revive* revive = nullptr;
    engine::TextLabel* killedText = nullptr;
    SceneObject* banner = nullptr;
    SceneObject* map = nullptr;
    SceneObject* nextButton = nullptr;
    engine::TextLabel* errorMsg = nullptr;
    engine::TextLabel* result = nullptr;
    engine::TextLabel* cash = nullptr;
    engine::TextLabel* bonus = nullptr;
    engine::TextLabel* total = nullptr;
    loading::LoadingScreen* loader = nullptr;
    // The template itself, not an enemy in play; Enemies() finds the live ones.
    SceneObject* enemyTemplate = nullptr;
    std::vector<SceneObject*> industEnemySpots, industPlayerSpots, portEnemySpots, portPlayerSpots;

    // The seed is read from `options`, not from `chosen`, which has already been moved from by
    // then.
    explicit MissionWorld(MissionOptions chosen = {})
        : options(std::move(chosen)), t(options.seed) {
        // Set before "Start" is loaded, because that scene may create the ads facade, which should
        // meet the chosen policy from its first frame.
        adnet::NetworkHost::Current().SetPolicy(options.policy);
        t->RegisterScene("Start", [this](engine::SceneBuild& b) {
            b.Object("GameController").Add<GameController>();
            AddSound(b.Object("SoundController"));
            if (options.ads) facade = &ads_testing::AddFacade(b.Object("AdManager"));
        });
        t->LoadScene("Start");
        // One frame to bring the scene in and one to start it. Data() goes through
        // GameController::Instance(), so the lines below depend on these frames having run.
        t.Step(2);
        GameData& data = Data();
        // The progress goes in before "GamePlay" is loaded, so the mission's components find it
        // when they start.
        data.SetCurrentLevel(options.level);
        data.SetHighLevel(options.highLevel);
        data.SetCurrentEnv(options.env);
        GameController::Instance()->GetWeaponController().SetWeapon_CurrentID(options.weaponId);
        // Only registered here. A test can change the stored data or the options between
        // construction and Load().
        t->RegisterScene("GamePlay", [this](engine::SceneBuild& b) { Build(b); });
        // A single plain object is enough, as the tests only need a scene for a return to the menu
        // to arrive in.
        t->RegisterScene("MainMenu", [](engine::SceneBuild& b) { b.Object("Scenery"); });
    }

    // Loads the gameplay scene; it appears at the end of the first frame and starts in the next.
    void Load() {
        t->LoadScene("GamePlay");
        t.Step(2);
    }

    // ---- reading
    GameData& Data() { return GameController::Instance()->GetGameData(); }
    int Coins() { return GameController::Instance()->GetCurrencyController().Coins(); }
    // Dead enemies can still be in the scene with their component, so they are filtered out and
    // the size of the result is the number still alive.
    std::vector<kit::EnemyDamage*> Enemies() {
        std::vector<kit::EnemyDamage*> found = t->FindAll<kit::EnemyDamage>();
        std::erase_if(found, [](kit::EnemyDamage* e) { return e->IsDead(); });
        return found;
    }
    // A running total over the whole history of the effects source, matched by the clip name given
    // to `click` above. To check one press, compare the totals before and after it.
    int Clicks() {
        const auto& history = SoundController::Instance()->sfxAudioSource->History();
        return static_cast<int>(std::count_if(history.begin(), history.end(), [](const auto& e) {
            return e.kind == engine::AudioSource::EventKind::OneShot && e.clip == "click";
        }));
    }
    // Counts log lines, not occurrences: a line that holds the fragment twice adds one.
    int Lines(std::string_view fragment) {
        const auto lines = t.Log().Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
            return l.text.find(fragment) != std::string::npos;
        }));
    }
    // The handler name is the one passed to Button() in Build. A failed ASSERT leaves only this
    // function, so the calling test runs on after a missing button.
    void Press(std::string_view handler) {
        engine::ButtonWidget* button = engine::FindButton(t.Engine(), handler);
        ASSERT_NE(button, nullptr) << "no shown button for " << handler;
        EXPECT_TRUE(button->Click()) << handler;
    }

    // ---- acting through the kit
    // Holds the trigger until `kills` more kills are counted; false when that never happens.
    bool FireUntilKills(int kills, int maxFrames = 6000) {
        // The goal is relative to the count so far: with 2 kills counted and `kills` 3, firing
        // goes on until the count is 5.
        const int goal = manager->enemyKillCount + kills;
        input->fireHeld = true;
        for (int i = 0; i < maxFrames && manager->enemyKillCount < goal; ++i)
            t.Step();
        // Released on success and on running out of frames alike, so later steps don't go on
        // shooting.
        input->fireHeld = false;
        // The match is exact: if one frame counts two kills and carries the total past the goal,
        // the result is false.
        return manager->enemyKillCount == goal;
    }
    // An enemy's hit with the kit's numbers for a weapon, from the player's place.
    static kit::EnemyHit HitFrom(Vector3 attacker, float damage, bool melee = false) {
        kit::EnemyHit hit;
        hit.damage = damage;
        hit.attackerPosition = attacker;
        hit.melee = melee;
        hit.fromPlayer = true;
        return hit;
    }

private:
    // Music and effects get a source each, so the history that Clicks() reads holds no music
    // events.
    void AddSound(SceneObject& o) {
        auto& music = o.AddChild("Music").Add<engine::AudioSource>();
        auto& effects = o.AddChild("Effects").Add<engine::AudioSource>();
        auto& sound = o.Add<SoundController>();
        sound.bgMusicAudioSource = &music;
        sound.sfxAudioSource = &effects;
        sound.bgMusicGamePlay = missionTrack;
        sound.bgMusicUI = menuTrack;
        sound.ButtonSound = click;
    }

    static engine::ButtonWidget& Button(SceneObject& parent, std::string name,
                                        engine::Component& target, std::string handler) {
        auto& button = parent.AddChild(std::move(name)).Add<engine::ButtonWidget>();
        button.Bind(target, std::move(handler));
        return button;
    }
    static engine::TextLabel& Label(SceneObject& parent, std::string name, std::string text) {
        auto& label = parent.AddChild(std::move(name)).Add<engine::TextLabel>();
        label.text = std::move(text);
        return label;
    }

    // Enemy spots at z = 6, 8, ... facing the player; player spots at z = 0, -1, -2.
    std::vector<SceneObject*> Spots(engine::SceneBuild& b, const std::string& prefix, float x,
                                    int count, float firstZ, float stepZ, float yaw) {
        std::vector<SceneObject*> spots;
        // For the ten hall enemies `firstZ` is 6 and `stepZ` 2, which gives z = 6 to 24, well
        // inside the floor's edge at z = 40. A much larger count would run off it. A count of 0
        // gives an empty list.
        for (int i = 0; i < count; ++i) {
            SceneObject& spot = b.Object(prefix + std::to_string(i));
            spot.SetPosition({x, 0, firstZ + stepZ * static_cast<float>(i)});
            spot.SetRotation(engine::Quaternion::Euler(0, yaw, 0));
            spots.push_back(&spot);
        }
        return spots;
    }

    // Order matters here: the templates, spots, player and HUD come first, then the manager that
    // refers to them, then the dialogs, which need the map and the manager.
    void Build(engine::SceneBuild& b) {
        // The environments: a floor each, copied where the template stands.
        SceneObject& industrial = b.Template("industrial");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height of the
        // spots.
        industrial.SetPosition({0, -0.5f, 0});
        industrial.Add<engine::BoxCollider>().size = {60, 1, 80};
        SceneObject& port = b.Template("port");
        port.SetPosition({kPortX, -0.5f, 0});
        port.Add<engine::BoxCollider>().size = {60, 1, 80};

        SceneObject& enemy = b.Template("Enemy");
        enemyTemplate = &enemy;
        auto& enemyBody = enemy.Add<engine::BoxCollider>();
        // Half the height of 1.8, so the box stands on the object's origin and reaches from y = 0
        // to 1.8.
        enemyBody.center = {0, 0.9f, 0};
        enemyBody.size = {0.6f, 1.8f, 0.6f};
        auto& damage = enemy.Add<kit::EnemyDamage>();
        KitHooks::Install(damage);
        damage.EnemyHealthBar = enemy.AddChild("HealthBar").Add<engine::ImageWidget>();

        industEnemySpots = Spots(b, "IndustEnemy", 0, options.industEnemyPositions, 6, 2, 180);
        industPlayerSpots = Spots(b, "IndustPlayer", 0, 3, 0, -1, 0);
        portEnemySpots = Spots(b, "PortEnemy", kPortX, options.portEnemyPositions, 6, 2, 180);
        portPlayerSpots = Spots(b, "PortPlayer", kPortX, 3, 0, -1, 0);

        // The player, as far from both environments as the menus leave it.
        playerObject = &b.Object("Player");
        // x = 50 is 20 units from the edge of either floor. Build never puts the player on a spot,
        // so a position on one shows that the mission moved it there.
        playerObject->SetPosition({50, 0, 0});
        input = &playerObject->Add<kit::PlayerInput>();
        player = &playerObject->Add<kit::Player>();
        KitHooks::Install(*player);
        auto& body = playerObject->Add<engine::BoxCollider>();
        // The centre is fixed while the size comes from the kit, so the feet meet the origin only
        // for a `bodySize` 1.8 high.
        body.center = {0, 0.9f, 0};
        body.size = player->bodySize;
        SceneObject& head = playerObject->AddChild("View");
        // Eye height 1.6 is below the enemies' 1.8, so a level line of sight along +z meets their
        // boxes.
        head.SetLocalPosition({0, 1.6f, 0});
        look = &head.Add<kit::MouseLook>();
        look->smoothing = 0;
        SceneObject& eye = head.AddChild("Camera");
        eye.Add<kit::ViewCamera>();
        SceneObject& holder = eye.AddChild("WeaponsHolder");
        inventory = &holder.Add<kit::WeaponInventory>();
        KitHooks::Install(*inventory);
        kit::StandardArsenal::Equip(holder, *inventory);

        // The HUD.
        SceneObject& hud = b.Object("HUD");
        killedText = &Label(hud, "KilledText", "Killed");
        banner = &hud.AddChild("MissionComplete");
        // Hidden from the start, so a test that finds it active knows the mission has shown it.
        banner->SetActive(false);
        map = &hud.AddChild("Map");

        SceneObject& loading = b.Object("LoadingScreen");
        loader = &loading.Add<loading::LoadingScreen>();

        if (options.manager) {
            manager = &b.Object("GamePlayManager").Add<GamePlayManager>();
            manager->enemyTemplate = enemy;
            manager->player = *playerObject;
            manager->weaponInventory = *inventory;
            manager->killedText = *killedText;
            manager->missionCompleteText = *banner;
            manager->environments = {industrial, port};
            // The order is kept, so index i in the manager's list is the same spot as index i in
            // the world's list; the three loops below do likewise.
            for (SceneObject* s : industEnemySpots)
                manager->industEnemyPositions.emplace_back(*s);
            for (SceneObject* s : industPlayerSpots)
                manager->industPlayerPositions.emplace_back(*s);
            for (SceneObject* s : portEnemySpots)
                manager->portEnemyPositions.emplace_back(*s);
            for (SceneObject* s : portPlayerSpots)
                manager->portPlayerPositions.emplace_back(*s);
            manager->rand = options.sceneRand;
        }

        // The dialogs.
        views = &b.Object("UIViewController").Add<UIViewController>();
        SceneObject& gameOverObject = b.Object("GameOver");
        // Switched off before the component is added, so the dialog is never on an active object
        // during the build. The other two dialogs are made the same way.
        gameOverObject.SetActive(false);
        gameOver = &gameOverObject.Add<GameOver>();
        result = &Label(gameOverObject, "Result", "Result");
        cash = &Label(gameOverObject, "Cash", "Cash");
        bonus = &Label(gameOverObject, "Bonus", "Bonus");
        total = &Label(gameOverObject, "Total", "Total");
        gameOver->gameResultText = *result;
        gameOver->cashText = *cash;
        gameOver->bonusText = *bonus;
        gameOver->totalText = *total;
        Button(gameOverObject, "Home", *gameOver, "HomeBtn");
        Button(gameOverObject, "Restart", *gameOver, "RestartBtn");
        // Kept as the object rather than the widget, because whether "Next" is offered is a matter
        // of the object being active.
        nextButton = &Button(gameOverObject, "Next", *gameOver, "NextBtn").Object();
        gameOver->nextBtn = *nextButton;
        gameOver->map = *map;

        SceneObject& pauseObject = b.Object("Pause");
        pauseObject.SetActive(false);
        pause = &pauseObject.Add<GamePause>();
        pause->map = *map;
        Button(pauseObject, "Home", *pause, "HomeBtn");
        Button(pauseObject, "Restart", *pause, "RestartBtn");
        Button(pauseObject, "Resume", *pause, "ResumeBtn");

        SceneObject& reviveObject = b.Object("Revive");
        reviveObject.SetActive(false);
        revive = &reviveObject.Add<Revive>();
        errorMsg = &Label(reviveObject, "Error", "");
        // The label's own object is off, so showing the dialog alone does not show the message.
        errorMsg->Object().SetActive(false);
        revive->errorMsg = *errorMsg;
        // `manager` is null in a world built without one and must not be dereferenced then.
        if (manager) revive->gamePlayManager = *manager;
        Button(reviveObject, "Yes", *revive, "ReviveYes");
        Button(reviveObject, "No", *revive, "ReviveNo");

        // Comes last because all three dialogs must exist by now.
        views->gameOver = *gameOver;
        views->pausePanel = *pause;
        views->revivePanel = *revive;
    }
};

} // namespace mission_testing
