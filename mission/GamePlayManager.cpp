// The set-up keeps its written order (music, weapon, environment, player, enemies, counter) so
// the weapon is chosen before the inventory's own start can pick the stored one.
#include "mission/GamePlayManager.h"

#include "audio/SoundController.h"
#include "mission/MissionNotifications.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/kit/MouseLook.h"
#include "platform/kit/Player.h"
#include "platform/kit/ViewCamera.h"
#include "state/GameController.h"

#include <algorithm>
#include <cstddef>
#include <set>

namespace {

// Lowest enemy count a mission asks for. Both bounds go to Range, whose upper bound is exclusive,
// so an early mission asks for 4, 5 or 6.
constexpr int kFewestEnemies = 4;
constexpr int kEarlyMissionCap = 7; // missions before 16 draw from [4, 7)
constexpr int kFirstOpenMission = 16;
constexpr float kRevivedHitPoints = 100;

using Positions = std::vector<engine::Ref<engine::SceneObject>>;

// Looks the controller up afresh on each call and logs when there is none, so callers only test
// for null: OnStarted gives up the whole set-up, the others skip just the step that needs it.
GameController* Game() {
    GameController* game = GameController::Instance();
    if (!game) engine::LogError("GamePlayManager: no GameController in the loaded scenes");
    return game;
}

} // namespace

void GamePlayManager::OnStarted() {
    engine::Engine& running = Host();
    GameController* game = Game();
    if (!game) return;

    if (SoundController* sound = SoundController::Instance()) {
        sound->ChangeBGMusic(SoundClip::bgMusicGamePlay);
    }

    // The inventory's slots sit one above the stored weapon IDs: ID 0 selects slot 1. RevivePlayer
    // applies the same shift, so change both together.
    const int slot = game->GetWeaponController().GetCurrentWeapon_ID() + 1;
    if (kit::WeaponInventory* inventory = weaponInventory.Get()) {
        inventory->ChangeWeapon(slot);
        // Kept so that RevivePlayer can set haveWeapon on this same component.
        weaponBhvr = inventory->WeaponAt(slot);
    } else {
        engine::LogError("GamePlayManager: weaponInventory is not set");
    }

    // The choice is written back, so a random draw or an unknown text leaves one of the two names
    // in the game data. SetEnemy matches exactly these names.
    const std::string environment = ChooseEnvironment(game->GetGameData());
    game->GetGameData().SetCurrentEnv(environment);
    const bool port = environment == "port";

    const std::size_t which = port ? 1 : 0;
    // A list that is too short gives null, just like an unset entry. Both are logged below and the
    // set-up goes on without the environment.
    const engine::SceneObject* world =
        which < environments.size() ? environments[which].Get() : nullptr;
    if (world) {
        running.Copy(*world);
    } else {
        engine::LogError("GamePlayManager: no template for the environment '" + environment + "'");
    }

    PlacePlayer(port ? portPlayerPositions : industPlayerPositions);

    const Positions& enemyPositions = port ? portEnemyPositions : industEnemyPositions;
    // From mission 16 on the position list sets the bound: 12 positions give Range(4, 12), so 4 to
    // 11 enemies. The early cap ignores the list's size and leaves SetEnemy to cut the count.
    const int cap = game->GetGameData().CurrentLevel() < kFirstOpenMission
                        ? kEarlyMissionCap
                        : static_cast<int>(enemyPositions.size());
    maxEnemies = running.Rng().Range(kFewestEnemies, cap);
    // The kills to make are the enemies that stand, which scene content with too few
    // positions makes fewer than drawn.
    maxEnemies = SetEnemy(maxEnemies, environment);

    if (engine::TextLabel* label = killedText.Get()) {
        label->text = "Killed : 0/" + std::to_string(maxEnemies);
    } else {
        engine::LogError("GamePlayManager: killedText is not set");
    }
}

// Only an empty text causes a draw, 0 or 1. The result passes through the field rand, which is how
// a value set in the scene can decide for an unknown text.
std::string GamePlayManager::ChooseEnvironment(GameData& data) {
    const std::string stored = data.CurrentEnv();
    if (stored.empty()) {
        rand = Host().Rng().Range(0, 2);
    } else if (stored == "industrial") {
        rand = 0;
    } else if (stored == "port") {
        rand = 1;
    } // any other text: the scene's value of rand decides
    return rand != 0 ? "port" : "industrial";
}

// Moves the existing player object to a random position and leaves its rotation alone. On each
// failure the player stays where the scene put it.
void GamePlayManager::PlacePlayer(const Positions& positions) {
    engine::SceneObject* body = player.Get();
    if (!body) {
        engine::LogError("GamePlayManager: player is not set");
        return;
    }
    if (positions.empty()) {
        engine::LogError("GamePlayManager: the environment has no player position");
        return;
    }
    const int drawn = Host().Rng().Range(0, static_cast<int>(positions.size()));
    if (const engine::SceneObject* spot = positions[static_cast<std::size_t>(drawn)].Get()) {
        body->SetPosition(spot->Position());
    } else {
        engine::LogError("GamePlayManager: player position " + std::to_string(drawn) + " is gone");
    }
}

// Works in two passes: first it collects distinct position indices in enemyArray, then it copies
// the template onto each. The second pass walks the whole array, including indices present before
// the call, so call this once per mission.
int GamePlayManager::SetEnemy(int enemyCount, std::string_view environment) {
    const Positions* positions = nullptr;
    if (environment == "industrial") positions = &industEnemyPositions;
    if (environment == "port") positions = &portEnemyPositions;
    if (!positions) return 0;

    // The distinct draw can only end while enough unused positions remain: more enemies than
    // that would draw for ever, so the count is cut to what fits.
    const std::set<int> used(enemyArray.begin(), enemyArray.end());
    // Counting through a set makes duplicates already in enemyArray cost one position: 6 positions
    // and {2, 2} leave 5 free. The signed result can drop below zero, hence the max with 0.
    const int free = static_cast<int>(positions->size()) - static_cast<int>(used.size());
    if (enemyCount > free) {
        engine::LogError("GamePlayManager: " + std::to_string(enemyCount) + " enemies asked for " +
                         std::string(environment) + " but only " + std::to_string(free) +
                         " of its enemy positions are free; spawning " +
                         std::to_string(std::max(free, 0)));
        enemyCount = std::max(free, 0);
    }

    engine::Engine& running = Host();
    int n = enemyCount;
    // n counts rounds, not enemies, and grows with each rejected draw. For 3 enemies, the draws 5,
    // 5, 1, 4 raise n to 4 and leave {5, 1, 4}.
    for (int i = 0; i < n; ++i) {
        const int a = running.Rng().Range(0, static_cast<int>(positions->size()));
        if (enemyArray.empty()) {
            enemyArray.push_back(a);
            continue;
        }
        // This adds to a field, so the duplicate test relies on it being 0 before each draw; the
        // reset below restores that after a clash.
        arrayCheckCount += static_cast<int>(std::count(enemyArray.begin(), enemyArray.end(), a));
        if (arrayCheckCount >= 1) {
            arrayCheckCount = 0;
            ++n; // one more round replaces this draw
        } else {
            enemyArray.push_back(a);
        }
    }

    const engine::SceneObject* enemy = enemyTemplate.Get();
    if (!enemy) {
        engine::LogError("GamePlayManager: enemyTemplate is not set");
        return 0;
    }
    int placed = 0;
    for (const int e : enemyArray) {
        const engine::SceneObject* spot = (*positions)[static_cast<std::size_t>(e)].Get();
        // A position that is gone is skipped and not counted: five indices with one gone return 4,
        // and the mission then needs 4 kills.
        if (!spot) {
            engine::LogError("GamePlayManager: enemy position " + std::to_string(e) + " is gone");
            continue;
        }
        running.Copy(*enemy, spot->Position(), spot->Rotation());
        ++placed;
    }
    return placed;
}

// Reached from the kit's damage hook and by its operation name.
void GamePlayManager::SetEnemyKillCount() {
    ++enemyKillCount;
    if (engine::TextLabel* label = killedText.Get()) {
        label->text =
            "Killed : " + std::to_string(enemyKillCount) + "/" + std::to_string(maxEnemies);
    }
    // Equality makes completion fire once: with 5 enemies the fifth kill passes and a sixth call
    // returns here. With maxEnemies at 0 the first kill already misses it.
    if (enemyKillCount != maxEnemies) return;
    // Stored before the notification is raised, so a listener that reads the status finds
    // "Complete".
    if (GameController* game = Game()) game->GetGameData().SetLevelStatus("Complete");
    if (engine::SceneObject* banner = missionCompleteText.Get()) banner->SetActive(true);
    MissionNotifications::missionComplete.Raise();
}

// Reverses KitHooks::PlayerDamaged, which deactivated the player object. Past the first check, the
// steps are independent: a missing kit player or mouse look is logged and the weapon is still
// handed back.
void GamePlayManager::RevivePlayer() {
    engine::SceneObject* body = player.Get();
    if (!body) {
        engine::LogError("GamePlayManager: player is not set");
        return;
    }
    body->SetActive(true);
    if (kit::Player* kitPlayer = body->Get<kit::Player>()) {
        kitPlayer->hitPoints = kRevivedHitPoints;
        kitPlayer->SetHealth();
        kitPlayer->Protect(); // he comes back where he fell, among the enemies
    } else {
        engine::LogError("GamePlayManager: the player object has no kit player");
    }
    const kit::ViewCamera* camera = kit::ViewCamera::Current();
    // The mouse look is expected on the camera's parent. A missing camera, parent or component
    // ends in the same null and the same log line.
    engine::SceneObject* head = camera ? camera->Object().Parent() : nullptr;
    kit::MouseLook* look = head ? head->Get<kit::MouseLook>() : nullptr;
    if (look) {
        look->SetEnabled(true);
    } else {
        engine::LogError("GamePlayManager: no mouse look on the parent of the main camera");
    }
    if (kit::Weapon* weapon = weaponBhvr.Get()) weapon->haveWeapon = true;
    GameController* game = Game();
    kit::WeaponInventory* inventory = weaponInventory.Get();
    if (game && inventory)
        inventory->ChangeWeapon(game->GetWeaponController().GetCurrentWeapon_ID() + 1);
}

// The strings are the names these methods are reached by, so renaming a method must not change
// them unless the callers change too.
const engine::OperationTable GamePlayManager::kOperations{{
    engine::Operation<&GamePlayManager::SetEnemyKillCount>("SetEnemyKillCount"),
    engine::Operation<&GamePlayManager::RevivePlayer>("RevivePlayer"),
}};

// Covers each Ref and each list of Refs in the class; a new one needs its own line here, while
// plain numbers need none.
void GamePlayManager::RemapRefs(const engine::RefMap& map) {
    map.Remap(enemyTemplate);
    map.Remap(player);
    map.Remap(weaponInventory);
    map.Remap(weaponBhvr);
    map.Remap(killedText);
    map.Remap(missionCompleteText);
    map.Remap(environments);
    map.Remap(industEnemyPositions);
    map.Remap(industPlayerPositions);
    map.Remap(portEnemyPositions);
    map.Remap(portPlayerPositions);
}
