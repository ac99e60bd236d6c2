// The hooks run inside kit operations in the frame of the hit or the key; each leaves the kit's
// own rule in place wherever the game has nothing to add (a sneak attack that leaves the enemy
// standing, a death elsewhere).
#include "mission/KitHooks.h"

#include "audio/SoundController.h"
#include "mission/GamePlayManager.h"
#include "mission/MissionNotifications.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/loading/LoadingScreen.h"
#include "state/GameController.h"

#include <array>
#include <string>

namespace {

// How much of the floating bar one hit takes, by the stored weapon number.
struct BarStep {
    const char* logLine;
    float fill;
};
constexpr std::array<BarStep, 4> kBarSteps{{
    {"MP5", 0.27f},
    {"ShotGun", 0.30f},
    {"M4", 0.35f},
    {"Sniper", 1.0f},
}};

int StoredWeaponNumber(const engine::Component& asking) {
    return asking.Host().Store().GetInt("Weapon");
}

// The mission of the scene is won and its result on its way: neither a death nor the pause
// menu (whose Home would leave without the reward) may come between.
bool MissionWon(const engine::Component& from) {
    const GamePlayManager* manager = from.Host().FindFirst<GamePlayManager>();
    return manager && manager->IsWon();
}

// A scene is loading behind the loading screen: a pause now would freeze the clock of the
// scene that comes next, with no pause menu in it.
bool Leaving(const engine::Component& from) {
    const auto* screen = from.Host().FindFirst<loading::LoadingScreen>();
    return screen && screen->IsShowing();
}

// The revive offer or the result still shows (the offer closes for a second after a revive):
// the pause menu would open as a second dialog over it.
bool DialogShown() {
    return MissionNotifications::dialogShown && MissionNotifications::dialogShown();
}

} // namespace

void KitHooks::Install(kit::Player& player) {
    player.damageHook = &KitHooks::PlayerDamaged;
    // The scale to resume with lives in the hook, so it goes with the player and starts at 0.
    player.pauseHook = [remembered = 0.0f](kit::Player& p) mutable { PauseInput(p, remembered); };
}

void KitHooks::Install(kit::EnemyDamage& enemy) {
    enemy.startHook = &KitHooks::EnemyStarted;
    enemy.damageHook = &KitHooks::EnemyDamaged;
}

void KitHooks::Install(kit::WeaponInventory& inventory) {
    inventory.createdHook = &KitHooks::InventoryCreated;
}

void KitHooks::PlayerDamaged(kit::Player& player) {
    if (player.hitPoints >= 1) return; // exactly 1 survives
    if (MissionWon(player)) {
        player.hitPoints = 1;
        player.SetHealth();
        return;
    }
    if (GameController* game = GameController::Instance()) {
        game->GetGameData().SetLevelStatus("Failed");
    } else {
        engine::LogError("player-death hook: no GameController in the loaded scenes");
    }
    MissionNotifications::playerDied.Raise();
    player.Object().SetActive(false);
}

void KitHooks::PauseInput(kit::Player& player, float& rememberedTimeScale) {
    const bool pausing = player.Host().Time().TimeScale() > 0;
    if (pausing && (MissionWon(player) || Leaving(player) || DialogShown())) return;
    if (SoundController* sound = SoundController::Instance()) {
        sound->PlaySound(SoundClip::ButtonSound, 1);
    }
    engine::Clock& clock = player.Host().Time();
    if (clock.TimeScale() > 0) {
        player.paused = true;
        rememberedTimeScale = clock.TimeScale();
        MissionNotifications::paused.Raise();
        clock.SetTimeScale(0);
    } else {
        MissionNotifications::resumed.Raise();
        player.paused = false;
        clock.SetTimeScale(rememberedTimeScale);
    }
}

void KitHooks::EnemyStarted(kit::EnemyDamage& enemy) {
    enemy.GameManagerScript = enemy.Host().FindFirst<GamePlayManager>();
}

void KitHooks::EnemyDamaged(kit::EnemyDamage& enemy, kit::EnemyDamage::HookStep& step) {
    engine::ImageWidget* bar = enemy.EnemyHealthBar.Get();
    const float damage = step.hit.damage;
    // A knife from behind kills with the kit's multiplied damage: that kill counts like any
    // other, or the last enemy dying so would leave the mission without an end.
    const float dealt = step.sneakAttack ? damage * enemy.sneakAttackMultiplier : damage;
    if (enemy.hitPoints - dealt <= 0) {
        step.handled = true;
        enemy.hitPoints = 0;
        if (bar) bar->SetFillAmount(0);
        engine::LogInfo("NPC Dead");
        if (auto* manager = dynamic_cast<GamePlayManager*>(enemy.GameManagerScript.Get())) {
            manager->SetEnemyKillCount();
        }
        return;
    }
    if (step.sneakAttack) return; // the kit multiplies it; the bar stays as it is

    step.handled = true;
    const int weapon = StoredWeaponNumber(enemy);
    if (weapon < 0 || weapon >= static_cast<int>(kBarSteps.size())) return;
    const BarStep& barStep = kBarSteps[static_cast<std::size_t>(weapon)];
    engine::LogInfo(barStep.logLine);
    enemy.hitPoints -= damage;
    if (bar) bar->SetFillAmount(bar->FillAmount() - barStep.fill);
}

void KitHooks::InventoryCreated(kit::WeaponInventory& inventory) {
    inventory.firstWeapon = StoredWeaponNumber(inventory);
}
