// The "GamePlay" scene as the game ships it, after the game's first scene (the long-lived
// objects, the advertising facade, under the manual policy unless a test chooses another, so
// that no ad fills on its own): a mission of the stored level, highest mission, weapon and
// environment, its parts reached by lookup; kills dealt through the kit's own damage path, or
// won by the player's own fire.
#pragma once

#include "ads/IAdManager.h"
#include "audio/SoundController.h"
#include "content/GamePlayScene.h"
#include "content/Scenes.h"
#include "content/SplashScene.h"
#include "mission/GamePlayManager.h"
#include "platform/ads/NetworkHost.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextLabel.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/EnemyHit.h"
#include "platform/kit/MouseLook.h"
#include "platform/kit/Player.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/loading/LoadingScreen.h"
#include "screens/GameOver.h"
#include "screens/GamePause.h"
#include "screens/Revive.h"
#include "screens/UIViewController.h"
#include "state/GameController.h"
#include "tests/support/MissionBot.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct GamePlayOptions {
    std::uint64_t seed = 1;
    int level = 1;
    int highLevel = 1;
    int weaponId = 2; // the assault rifle, slot 3
    std::string env;  // CurrentEnv before the scene loads
    adnet::NetworkPolicy policy = adnet::NetworkPolicy::Manual();
};

struct GamePlayWorld {
    GamePlayOptions options;
    TestEngine t;

    IAdManager* facade = nullptr;
    GamePlayManager* manager = nullptr;
    engine::SceneObject* playerObject = nullptr;
    kit::Player* player = nullptr;
    kit::PlayerInput* input = nullptr;
    kit::MouseLook* look = nullptr;
    kit::WeaponInventory* inventory = nullptr;
    UIViewController* views = nullptr;
    GameOver* gameOver = nullptr;
    GamePause* pause = nullptr;
    Revive* revive = nullptr;
    engine::SceneObject* map = nullptr;
    engine::SceneObject* nextButton = nullptr;
    engine::TextLabel* errorMsg = nullptr;
    engine::TextLabel* result = nullptr;
    engine::TextLabel* cash = nullptr;
    engine::TextLabel* bonus = nullptr;
    engine::TextLabel* total = nullptr;
    loading::LoadingScreen* loader = nullptr;
    engine::SceneObject* enemyTemplate = nullptr;
    engine::TextLabel* killedText = nullptr;
    engine::SceneObject* banner = nullptr;         // "Mission complete"
    engine::SceneObject* firstEnemySpot = nullptr; // set by LoadWithoutManager

    explicit GamePlayWorld(GamePlayOptions chosen = {})
        : options(std::move(chosen)), t(options.seed) {
        adnet::NetworkHost::Current().SetPolicy(options.policy);
        content::RegisterScenes(t.Engine());
        t->LoadScene(content::kFirstScene);
        t.Step(2);
        facade = IAdManager::Instance();
        GameData& data = Data();
        data.SetCurrentLevel(options.level);
        data.SetHighLevel(options.highLevel);
        data.SetCurrentEnv(options.env);
        GameController::Instance()->GetWeaponController().SetWeapon_CurrentID(options.weaponId);
    }

    // Loads the mission; it appears at the end of the first frame and starts in the next.
    void Load() {
        t->LoadScene(content::kGamePlayScene);
        t.Step(2);
        Find();
    }
    // The same, with the manager's fields changed between its appearing and its start, as
    // other scene content would set them (fewer positions, another rand).
    void Load(const std::function<void(GamePlayManager&)>& beforeStart) {
        t->LoadScene(content::kGamePlayScene);
        t.Step(); // it appears
        GamePlayManager* appeared = First<GamePlayManager>();
        ASSERT_NE(appeared, nullptr);
        beforeStart(*appeared);
        t.Step();
        Find();
    }
    // Waits, at most `seconds`, for the mission a button's load builds anew, and finds it.
    bool AwaitNewMission(double seconds = 5) {
        const GamePlayManager* old = manager;
        for (double waited = 0; waited < seconds; waited += t.FrameSeconds()) {
            t.Step();
            GamePlayManager* now = t->FindFirst<GamePlayManager>();
            if (now && now != old && now->IsStarted()) {
                Find();
                return true;
            }
        }
        return false;
    }

    // The same scene with its mission manager taken out before it starts: nothing spawns, and
    // the kit plays without the game's mission. The industrial hall's first enemy spot is kept.
    void LoadWithoutManager() {
        Load([this](GamePlayManager& doomed) {
            enemyTemplate = doomed.enemyTemplate.Get();
            firstEnemySpot = doomed.industEnemyPositions.front().Get();
            t->Destroy(doomed);
        });
    }

    // Finds the parts of the scene loaded last (a restart builds them anew).
    void Find() {
        manager = t->FindFirst<GamePlayManager>();
        if (manager) {
            enemyTemplate = manager->enemyTemplate.Get();
            killedText = manager->killedText.Get();
            banner = manager->missionCompleteText.Get();
        }
        player = t->FindFirst<kit::Player>();
        views = t->FindFirst<UIViewController>();
        ASSERT_TRUE(player && views);
        playerObject = &player->Object();
        input = playerObject->Get<kit::PlayerInput>();
        look = First<kit::MouseLook>();
        inventory = First<kit::WeaponInventory>();
        gameOver = First<GameOver>();
        pause = First<GamePause>();
        revive = First<Revive>();
        ASSERT_TRUE(input && look && inventory && gameOver && pause && revive);
        map = gameOver->map.Get();
        nextButton = gameOver->nextBtn.Get();
        result = gameOver->gameResultText.Get();
        cash = gameOver->cashText.Get();
        bonus = gameOver->bonusText.Get();
        total = gameOver->totalText.Get();
        errorMsg = revive->errorMsg.Get();
        loader = First<loading::LoadingScreen>();
        ASSERT_TRUE(map && nextButton && result && cash && bonus && total && errorMsg && loader);
    }

    // ---- reading
    GameData& Data() { return GameController::Instance()->GetGameData(); }
    int Coins() { return GameController::Instance()->GetCurrencyController().Coins(); }
    std::vector<kit::EnemyDamage*> Enemies() {
        std::vector<kit::EnemyDamage*> found = t->FindAll<kit::EnemyDamage>();
        std::erase_if(found, [](kit::EnemyDamage* e) { return e->IsDead(); });
        return found;
    }
    int Clicks() {
        const auto& history = SoundController::Instance()->sfxAudioSource->History();
        return static_cast<int>(std::count_if(history.begin(), history.end(), [](const auto& e) {
            return e.kind == engine::AudioSource::EventKind::OneShot &&
                   e.clip == content::kClickSound;
        }));
    }
    int Lines(std::string_view fragment) {
        const auto lines = t.Log().Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
            return l.text.find(fragment) != std::string::npos;
        }));
    }
    void Press(std::string_view handler) {
        engine::ButtonWidget* button = engine::FindButton(t.Engine(), handler);
        ASSERT_NE(button, nullptr) << "no shown button for " << handler;
        EXPECT_TRUE(button->Click()) << handler;
    }

    // ---- acting
    // A hit from the player with the kit's numbers for a weapon, from `attacker`.
    static kit::EnemyHit HitFrom(engine::Vector3 attacker, float damage, bool melee = false) {
        kit::EnemyHit hit;
        hit.damage = damage;
        hit.attackerPosition = attacker;
        hit.melee = melee;
        hit.fromPlayer = true;
        return hit;
    }
    // Kills `count` living enemies, each with one shot from where the player stands; false when
    // fewer stand or a kill is not counted.
    bool Kill(int count) {
        const int goal = manager->enemyKillCount + count;
        for (int i = 0; i < count; ++i) {
            const std::vector<kit::EnemyDamage*> living = Enemies();
            if (living.empty()) return false;
            kit::EnemyDamage& enemy = *living.front();
            kit::EnemyHit hit = HitFrom(playerObject->Position(), enemy.hitPoints + 1.0f);
            hit.attacker = *playerObject;
            hit.attackDirection = (enemy.Object().Position() - hit.attackerPosition).Normalized();
            enemy.ApplyDamage(hit);
        }
        return manager->enemyKillCount == goal;
    }
    bool KillAll() { return Kill(static_cast<int>(Enemies().size())); }
    // The player's own fire, aimed by look input, until `kills` more kills are counted; false
    // when the player falls or `seconds` of game time pass first.
    bool FireUntilKills(int kills, double seconds = 120) {
        const int goal = manager->enemyKillCount + kills;
        MissionBot bot(t.Engine());
        for (double played = 0; played < seconds && manager->enemyKillCount < goal;
             played += t.FrameSeconds()) {
            if (!bot.Steer()) break;
            t.Step();
        }
        input->Clear();
        return manager->enemyKillCount == goal;
    }

private:
    // The first component of type T in the world, shown or not.
    template <class T>
    T* First() {
        const std::vector<T*> all = t->FindAll<T>(true);
        return all.empty() ? nullptr : all.front();
    }
};

} // namespace testing_support
