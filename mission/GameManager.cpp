// Set-up, frame, buttons, end and revive of the two-mode mission. Every wait counts game time.
// A mission number outside 1 to 10 for mode 1 or 2 leaves the scene as it is, like any other
// mode, with a warning. References the scene left unset are named once when the mission starts
// and the steps that use them are skipped; list entries are checked where they are read.
#include "mission/GameManager.h"

#include "audio/SoundClip.h"
#include "audio/SoundController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/kit/MouseLook.h"
#include "platform/kit/ViewCamera.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponInventory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

namespace {

constexpr std::string_view kModeKey = "Mode";
constexpr std::string_view kLevelKey = "Level";
constexpr std::string_view kLevel2Key = "Level2";
constexpr std::string_view kWeaponKey = "Weapon";
// Same text, two uses: the first is the store entry that LevelComplete and LevelFailed write, the
// second the scene they then load.
constexpr std::string_view kOutcomeKey = "GameOver";
constexpr std::string_view kOutcomeScene = "GameOver";

constexpr double kCompleteAfterSeconds = 2.0; // the last kill is seen before the scene changes
constexpr double kFailAfterNoNetworkSeconds = 2.0;
constexpr double kLeaveAfterSeconds = 1.0; // the loading overlay shows before the load
constexpr float kExtraSeconds = 100;
constexpr float kRevivedHitPoints = 100;

// One row per mission. SetUp takes one of the two countdowns by mode, while the enemy count is
// shared by both modes.
struct Mission {
    float countdownMode1; // seconds
    float countdownMode2;
    std::int32_t alive; // enemies to kill
};
// Row mission - 1, so mission 2 gives 160 seconds in mode 1, 150 in mode 2, and 6 enemies. The
// count is not taken from the scene: a level in which fewer enemies report their death through
// SetEnemyCount is never completed by kills.
constexpr std::array<Mission, 10> kMissions{{
    {110, 110, 4},
    {160, 150, 6},
    {210, 210, 8},
    {260, 260, 10},
    {310, 310, 12},
    {360, 360, 14},
    {410, 410, 16},
    {460, 460, 18},
    {510, 510, 20},
    {560, 560, 22},
}};
constexpr std::int32_t kMissionCount = static_cast<std::int32_t>(kMissions.size());

// Toward zero; a value past the 32-bit range is held at its end, so a wild scene value shows
// wrong digits rather than breaking the conversion.
std::int32_t Truncated(float value) {
    // Must come first: clamping leaves a NaN as it is, and converting that to an integer is
    // undefined.
    if (std::isnan(value)) return 0;
    // The limits are held as double because a float cannot represent the largest 32-bit integer
    // and would round it up to a value that no longer fits.
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(
        std::clamp(std::trunc(static_cast<double>(value)), kLow, kHigh));
}

// At least two digits, zero-padded.
std::string TwoDigits(std::int32_t value) {
    std::string text = std::to_string(value);
    if (value >= 0 && value < 10) text.insert(0, 1, '0');
    return text;
}

// An unset object is passed over silently; ReportUnsetReferences has already named it once, and a
// warning here could repeat on every frame.
void Show(const GameManager::ObjectRef& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

// Silent on an unset label for the same reason: the countdown and the counters write on every
// frame.
void Write(const GameManager::TextRef& label, std::string text) {
    if (engine::TextLabel* l = label.Get()) l->text = std::move(text);
}

// Held at the 32-bit maximum so that a list size can serve as a bound for the random draw.
std::int32_t Count(const std::vector<GameManager::ObjectRef>& list) {
    return static_cast<std::int32_t>(
        std::min<std::size_t>(list.size(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// ---- set-up

void GameManager::OnStarted() {
    // Runs before SetUp so that the unset references are already in the log when a step of the
    // set-up is skipped because of them.
    ReportUnsetReferences();
    SetUp();
}

void GameManager::SetUp() {
    engine::Engine& running = Host();
    if (SoundController* sound = SoundController::Instance()) {
        sound->ChangeBGMusic(SoundClip::bgMusicGamePlay);
    } else {
        Warn("no SoundController in the loaded scenes: the mission music is not put on");
    }
    // Both are drawn whatever the mode: the revive uses them again.
    index = running.Rng().Range(0, Count(Mode1PlayerPoints));
    index2 = running.Rng().Range(0, Count(Mode2PlayerPoints));
    // Done before the mode and mission are checked, so a scene that is otherwise left as it is
    // still gets the stored weapon. False only selects the weapon, without marking it as carried.
    EquipStoredWeapon(false);

    const std::int32_t mode = running.Store().GetInt(kModeKey);
    if (mode != 1 && mode != 2) {
        if (mode != 0)
            Warn("stored \"Mode\" " + std::to_string(mode) +
                 " is neither 1 nor 2: the scene is left as it is");
        return;
    }
    const bool first = mode == 1;
    const std::int32_t mission = running.Store().GetInt(first ? kLevelKey : kLevel2Key);
    if (mission < 1 || mission > kMissionCount) {
        Warn("mission " + std::to_string(mission) + " of mode " + std::to_string(mode) +
             " is not one of 1 to 10: the scene is left as it is");
        return;
    }

    // From here on the mission is known to be valid. The returns above leave the levels, the
    // player's place, the countdown and the counters untouched.
    const std::vector<ObjectRef>& levels = first ? Levels : Levels2;
    const std::string_view levelsName = first ? "Levels" : "Levels2";
    Show(mode1, first);
    Show(mode2, !first);
    if (engine::SceneObject* level = Entry(levels, levelsName, mission - 1)) level->SetActive(true);
    if (first) {
        MoveToSpawn(Player2, "Player2", Mode1PlayerPoints, "Mode1PlayerPoints", index);
    } else {
        MoveToSpawn(Player, "Player", Mode2PlayerPoints, "Mode2PlayerPoints", index2);
    }

    const Mission& row = kMissions[static_cast<std::size_t>(mission - 1)];
    TotalTime = first ? row.countdownMode1 : row.countdownMode2;
    Alive = row.alive;
    Killed = 0;
    ShowCounters();
    // Runs over the ten missions rather than over the list's length, so each gap in a short list
    // is warned about and entries past the tenth are not touched. The chosen level was already
    // switched on above.
    for (std::int32_t j = 0; j < kMissionCount; ++j) {
        if (j == mission - 1) continue;
        if (engine::SceneObject* level = Entry(levels, levelsName, j)) level->SetActive(false);
    }
}

// Covers the single references that this class's own steps use. painfade is left out because
// BodyRemove reads it and gives its own warning when it is unset.
void GameManager::ReportUnsetReferences() const {
    const std::pair<std::string_view, bool> references[] = {
        {"PausePanel", !PausePanel},
        {"UI", !UI},
        {"revivePanel", !revivePanel},
        {"RHText", !RHText},
        {"RDText", !RDText},
        {"errorMsg", !errorMsg},
        {"playerhealthtext", !playerhealthtext},
        {"fp", !fp},
        {"mode1", !mode1},
        {"mode2", !mode2},
        {"Player", !Player},
        {"Player2", !Player2},
        {"AliveText", !AliveText},
        {"KilledText", !KilledText},
        {"TimeText", !TimeText},
        {"WeaponsHolder", !WeaponsHolder},
        {"Map", !Map},
        {"Crosshair", !Crosshair},
        {"Loading", !Loading},
    };
    for (const auto& [name, unset] : references)
        if (unset)
            Warn("'" + std::string(name) + "' is not set: the steps that use it are skipped");
}

// ---- each frame

void GameManager::OnFrame() {
    kit::Player* player = fp.Get();
    if (player) Write(playerhealthtext, "Health :" + std::to_string(Truncated(player->hitPoints)));
    // IsTime true means that the clock is stopped: time-up, the last kill and a death set it, and
    // onRewardedVideoCompleted clears it.
    if (!IsTime) RunCountdown();
    ShowCounters();
    // Replaces the health text written above and hides the weapons again on each frame while the
    // player is down. Hit points must therefore be back at 1 or more before the weapons can stay
    // visible after a revive.
    if (player && player->hitPoints < 1) {
        Write(playerhealthtext, "0");
        Show(WeaponsHolder, false);
    }
}

// Takes the frame's time off TotalTime and splits the whole seconds: 110.0 gives t = 110, minutes
// 110 / 60 = 1 and seconds 110 % 60 = 50, shown as "01:50". Fractions are dropped, so the last
// second already reads "00:00" while the clock still runs.
void GameManager::RunCountdown() {
    TotalTime -= Host().Time().Delta();
    const std::int32_t t = Truncated(TotalTime);
    Minutes = TwoDigits(t / 60);
    Seconds = TwoDigits(t % 60);
    Write(TimeText, Minutes + ":" + Seconds);
    if (TotalTime > 0) return;
    // A long frame can take TotalTime well below zero, and the digits written above would then be
    // negative: -1.5 gives t = -1. This puts a clean zero in their place.
    Write(TimeText, "00:00");
    if (kit::Player* player = fp.Get(); player && player->hitPoints < 1) {
        // Down in the seconds before time-up: hiding the player would end the death relay's
        // wait, so the death is taken here, and the offer is the revive, not extra time.
        OnPlayerDie();
        return;
    }
    Write(RHText, "Time's Up!");
    Write(RDText, "Watch a video ad to gain more time");
    // onRewardedVideoCompleted reads this to choose between adding time and reviving.
    reviveStatus = "time";
    Show(Player, false);
    Show(revivePanel, true);
    // Stops the countdown; otherwise TotalTime, still at or below zero, would open this offer
    // again on the next frame.
    IsTime = true;
}

void GameManager::ShowCounters() {
    Write(AliveText, std::to_string(Alive));
    Write(KilledText, std::to_string(Killed));
}

// ---- kills, buttons, end

void GameManager::SetEnemyCount() {
    --Alive;
    ++Killed;
    // With one enemy left, Alive goes from 1 to 0 and the mission completes; a further kill makes
    // it -1 and returns here.
    if (Alive != 0) return; // kills past the last one complete nothing again
    // Stops the clock so that time cannot run out, and open the extra-time offer, in the wait
    // before LevelComplete.
    IsTime = true;
    CallLater("LevelComplete", kCompleteAfterSeconds);
}

void GameManager::PauseBtn() {
    Click();
    Show(Map, false);
    Show(Crosshair, false);
    Show(PausePanel, true);
    Show(UI, false);
    // Game time stands still from here, and with it the countdown and any wait already begun, such
    // as the one before LevelComplete, until ResumeBtn or LeaveMission sets the scale back to 1.
    Host().Time().SetTimeScale(0);
}

void GameManager::ResumeBtn() {
    Host().Time().SetTimeScale(1);
    Click();
    Show(Map, true);
    Show(Crosshair, true);
    Show(PausePanel, false);
    Show(UI, true);
}

void GameManager::HomeBtn() {
    LeaveMission();
    StartRoutine(loadNextLevel());
}

void GameManager::RestartBtn() {
    LeaveMission();
    StartRoutine(loadThisLevel());
}

// The part HomeBtn and RestartBtn share. Each then starts its own routine, which waits a second
// with the loading overlay up and loads its scene.
void GameManager::LeaveMission() {
    Host().Time().SetTimeScale(1); // else the wait before the load never ends
    Show(Player, false);
    Show(Player2, false);
    Click();
    Show(Loading, true);
}

// Loads the main menu, not a further mission.
engine::Routine GameManager::loadNextLevel() {
    co_await engine::WaitSeconds{kLeaveAfterSeconds};
    Host().LoadScene("MainMenu");
}

// The scene to reload comes from the restartScene field. The stored mode and mission are not
// changed here, so SetUp reads the same ones again.
engine::Routine GameManager::loadThisLevel() {
    co_await engine::WaitSeconds{kLeaveAfterSeconds};
    Host().LoadScene(restartScene);
}

// The outcome is stored before the load so that it is in place when the next scene starts.
// LevelFailed writes to the same entry, so the later result replaces the earlier one.
void GameManager::LevelComplete() {
    Host().Store().SetText(kOutcomeKey, "LevelComplete");
    Host().LoadScene(kOutcomeScene);
}

// Reached at once from ReviveNo, and after a two-second wait from ReviveYes when there is no
// network.
void GameManager::LevelFailed() {
    Host().Store().SetText(kOutcomeKey, "LevelFailed");
    Host().LoadScene(kOutcomeScene);
}

// ---- revive and extra time

void GameManager::OnPlayerDie() {
    // Stops the clock while the offer is open. When RunCountdown makes this call, it also keeps
    // the next frame from taking the death again.
    IsTime = true;
    Show(Player2, false);
    Write(RHText, "Revive!");
    Write(RDText, "Watch a video ad to revive");
    reviveStatus = "dead";
    Show(revivePanel, true);
}

// With a network this only closes the panel: reviveStatus stays set and the clock stays stopped
// until onRewardedVideoCompleted grants the offer or OfferAgain reopens it. Without one the
// message is shown and the mission fails after two seconds.
void GameManager::ReviveYes() {
    Show(revivePanel, false);
    if (IsInternetAvailable()) return; // the video is asked for elsewhere
    if (engine::TextLabel* message = errorMsg.Get()) {
        message->Object().SetActive(true);
        message->text = "No internet connection!";
    }
    CallLater("LevelFailed", kFailAfterNoNetworkSeconds);
}

void GameManager::ReviveNo() {
    Show(revivePanel, false);
    Show(Loading, true);
    LevelFailed();
}

// Grants what the last offer promised, as recorded in reviveStatus. Extra time leaves health and
// position alone; a revive restores hit points, view, place and weapon but adds no time. With no
// offer made, it returns before the clock is restarted.
void GameManager::onRewardedVideoCompleted() {
    const std::int32_t mode = Host().Store().GetInt(kModeKey);
    if (reviveStatus == "time") {
        Show(Player2, true);
        // Added to what is left, which is zero or slightly less at time-up: -0.02 becomes 99.98.
        TotalTime += kExtraSeconds;
    } else if (reviveStatus == "dead") {
        Show(Player2, true);
        Show(WeaponsHolder, true);
        RestorePlayer();
        EnableMouseLook();
        // Reuses the index drawn in SetUp instead of drawing again. SetUp draws both, so either
        // branch has one ready.
        if (mode == 1) {
            MoveToSpawn(Player2, "Player2", Mode1PlayerPoints, "Mode1PlayerPoints", index);
        } else {
            MoveToSpawn(Player2, "Player2", Mode2PlayerPoints, "Mode2PlayerPoints", index2);
        }
        // True also marks the stored weapon as carried before it is selected.
        EquipStoredWeapon(true);
    } else {
        return; // no offer was ever opened
    }
    IsTime = false;
}

// Puts the last offer back on screen with a message. reviveStatus and the panel's texts are left
// as they were, so a later video still grants the same thing, and the clock is not touched.
void GameManager::OfferAgain(std::string_view message) {
    if (reviveStatus != "dead" && reviveStatus != "time") return; // no offer was ever opened
    if (engine::TextLabel* label = errorMsg.Get()) {
        label->Object().SetActive(true);
        label->text = std::string(message);
    }
    Show(revivePanel, true);
}

bool GameManager::IsInternetAvailable() const {
    return Host().App().IsNetworkReachable();
}

// Takes the kit player from the Player2 object itself, not from fp, which OnFrame reads. The two
// need to be the same player, or the next frame still sees the old hit points and hides the
// weapons again.
void GameManager::RestorePlayer() {
    engine::SceneObject* revived = Player2.Get();
    kit::Player* player = revived ? revived->Get<kit::Player>() : nullptr;
    if (!player) {
        Warn("no kit player on 'Player2': no hit points are given back");
        return;
    }
    player->hitPoints = kRevivedHitPoints;
    player->SetHealth();
    player->Protect();
}

// Finds the mouse look through the current camera's parent object. No camera, no parent and no
// such component on it all end in the same warning.
void GameManager::EnableMouseLook() const {
    const kit::ViewCamera* camera = kit::ViewCamera::Current();
    const engine::SceneObject* holder = camera ? camera->Object().Parent() : nullptr;
    kit::MouseLook* look = holder ? holder->Get<kit::MouseLook>() : nullptr;
    if (!look) {
        Warn("no mouse look on the parent of the main camera: the view is not freed");
        return;
    }
    look->SetEnabled(true);
}

// ---- shared steps

void GameManager::EquipStoredWeapon(bool carry) {
    const std::int32_t weapon = Host().Store().GetInt(kWeaponKey);
    // The largest integer is refused because adding 1 to it below would overflow. Other values
    // that are too high pass here, and with carry set an empty slot is reported further down.
    if (weapon < 0 || weapon == std::numeric_limits<std::int32_t>::max()) {
        Warn("stored \"Weapon\" " + std::to_string(weapon) +
             " names no weapon slot: the weapon is not changed");
        return;
    }
    // Stored weapon 0 becomes slot 1, and 3 becomes slot 4.
    const int slot = weapon + 1; // the game's weapons start at slot 1
    engine::SceneObject* holder = WeaponsHolder.Get();
    kit::WeaponInventory* inventory = holder ? holder->Get<kit::WeaponInventory>() : nullptr;
    if (!inventory) {
        Warn("no weapon inventory on 'WeaponsHolder': the weapon is not changed");
        return;
    }
    if (carry) {
        // Marked as carried before ChangeWeapon selects the slot. An empty slot only warns, and
        // the change is still asked for.
        if (kit::Weapon* given = inventory->WeaponAt(slot)) {
            given->haveWeapon = true;
        } else {
            Warn("the weapon inventory has no weapon in slot " + std::to_string(slot) +
                 " to give back");
        }
    }
    inventory->ChangeWeapon(slot);
}

void GameManager::MoveToSpawn(const ObjectRef& who, std::string_view whoName,
                              const std::vector<ObjectRef>& points, std::string_view pointsName,
                              std::int32_t at) const {
    // A bad point is warned about twice: Entry says which list entry is at fault, and the warning
    // below says who stayed where they were.
    const engine::SceneObject* point = Entry(points, pointsName, at);
    engine::SceneObject* moved = who.Get();
    if (!point || !moved) {
        Warn("'" + std::string(whoName) + "' is not moved to a spawn point");
        return;
    }
    moved->SetPosition(point->Position()); // its rotation stays
}

// Returns null, with a warning, for an index outside the list or an unset entry, so callers must
// test the result. With four levels, mission 5 of mode 1 asks for index 4 and logs "Levels[4] is
// missing: the list has 4 entries". An empty list fails the same way for any index.
engine::SceneObject* GameManager::Entry(const std::vector<ObjectRef>& list,
                                        std::string_view listName, std::int32_t at) const {
    const std::string where = std::string(listName) + "[" + std::to_string(at) + "]";
    if (at < 0 || static_cast<std::size_t>(at) >= list.size()) {
        Warn(where + " is missing: the list has " + std::to_string(list.size()) + " entries");
        return nullptr;
    }
    engine::SceneObject* entry = list[static_cast<std::size_t>(at)].Get();
    if (!entry) Warn(where + " is not set");
    return entry;
}

void GameManager::Click() const {
    if (SoundController* sound = SoundController::Instance()) {
        sound->PlaySound(SoundClip::ButtonSound, 1);
    } else {
        Warn("no SoundController in the loaded scenes: the click is not played");
    }
}

void GameManager::Warn(std::string_view text) const {
    engine::LogWarning("GameManager on '" + Object().Name() + "': " + std::string(text));
}

// ---- by name

const engine::OperationTable GameManager::kOperations{{
    engine::Operation<&GameManager::SetEnemyCount>("SetEnemyCount"),
    engine::Operation<&GameManager::PauseBtn>("PauseBtn"),
    engine::Operation<&GameManager::ResumeBtn>("ResumeBtn"),
    engine::Operation<&GameManager::HomeBtn>("HomeBtn"),
    engine::Operation<&GameManager::RestartBtn>("RestartBtn"),
    engine::Operation<&GameManager::LevelComplete>("LevelComplete"),
    engine::Operation<&GameManager::LevelFailed>("LevelFailed"),
    engine::Operation<&GameManager::OnPlayerDie>("OnPlayerDie"),
    engine::Operation<&GameManager::ReviveYes>("ReviveYes"),
    engine::Operation<&GameManager::ReviveNo>("ReviveNo"),
    engine::Operation<&GameManager::onRewardedVideoCompleted>("onRewardedVideoCompleted"),
}};

// Passes the references to the map in groups by type: objects, labels, lists and the kit player. A
// new reference field has to join its group here, or it is left out of the remapping.
void GameManager::RemapRefs(const engine::RefMap& map) {
    for (ObjectRef* ref : {&PausePanel, &painfade, &UI, &revivePanel, &mode1, &mode2, &Player,
                           &Player2, &WeaponsHolder, &Map, &Crosshair, &Loading})
        map.Remap(*ref);
    for (TextRef* ref :
         {&RHText, &RDText, &errorMsg, &playerhealthtext, &AliveText, &KilledText, &TimeText})
        map.Remap(*ref);
    for (std::vector<ObjectRef>* list : {&Levels, &Levels2, &Mode1PlayerPoints, &Mode2PlayerPoints})
        map.Remap(*list);
    map.Remap(fp);
}
