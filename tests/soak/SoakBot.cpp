// Each mission is a walk of the screens a player takes, one random choice at a time; the bot
// keeps its own count of coins, missions and weapons from what it did, never from what the
// game says, so a game that pays twice or unlocks too much disagrees with it.
#include "tests/soak/SoakBot.h"

#include "app/ButtonPress.h"
#include "app/PlayerShot.h"
#include "content/MenuScene.h"
#include "content/WeaponCatalog.h"
#include "mission/GamePlayManager.h"
#include "platform/ads/NetworkHost.h"
#include "platform/ads/PrimaryFullScreenAd.h"
#include "platform/ads/PrimaryRewardedVideo.h"
#include "platform/ads/SecondaryFullScreenAd.h"
#include "platform/ads/SecondaryRewardedVideo.h"
#include "platform/engine/TextLabel.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/Player.h"
#include "platform/kit/PlayerInput.h"
#include "screens/View.h"
#include "state/GameController.h"
#include "tests/soak/AdCover.h"
#include "tests/soak/StoreFileCheck.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace {

// The bot's own figure, not read from the game, so a changed payout shows up as a coin mismatch in
// CheckInvariants.
constexpr int kMissionReward = 75;
constexpr double kMissionLimitSeconds = 600; // of game time: a mission still going is stuck
constexpr double kDownLimitSeconds = 5;      // the player down, with neither offer nor result
constexpr double kResultLimitSeconds = 3;    // the result screen up without its result lines
constexpr int kEarlierMissionsReported = 5;
constexpr const char* kViews[] = {"Menu",     "LevelSelection", "WeaponSelection",
                                  "GameOver", "Pause",          "Revive"};

// Stream formatting keeps the messages short: 0.5 prints as 0.5, where std::to_string would give
// 0.500000.
std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Walks from the object itself up through its parents. Callers need this because one handler name
// serves several dialogs: HomeBtn is pressed on both Pause and GameOver, BackBtn on both
// LevelSelection and WeaponSelection.
bool Within(const engine::SceneObject& object, std::string_view dialog) {
    for (const engine::SceneObject* at = &object; at; at = at->Parent())
        if (at->Name() == dialog) return true;
    return false;
}

} // namespace

SoakBot::SoakBot(engine::Engine& engine, std::uint64_t seed, std::filesystem::path storeFile)
    : engine_(engine), seed_(seed), storeFile_(std::move(storeFile)) {}

// Plays the missions in one unbroken session, so coins, weapons and the highest mission carry over
// from one to the next. A failed check arrives here as a Broken exception, which ends the run; the
// tally and the journal are returned either way.
SoakBot::Outcome SoakBot::Run(int missions) {
    Outcome outcome;
    try {
        WaitFor([&] { return engine_.CurrentSceneName() == "MainMenu" && Shown("Menu"); }, 30,
                "the main menu");
        Route route = Route::Menu;
        for (mission_ = 1; mission_ <= missions; ++mission_) {
            // The mission's journal line must exist before the menus are walked, or their choices
            // would be noted under the mission before.
            journal_.emplace_back();
            ++tally_.missions;
            // After Restart or Next the game loads the mission directly, so the menus are walked
            // only when the last mission ended on the way to the menu.
            if (route == Route::Menu) MenuToMission();
            route = PlayMission();
        }
    } catch (const Broken& broken) {
        std::ostringstream report;
        report << "soak broke at mission " << mission_ << " of " << missions << ", seed " << seed_
               << ": " << broken.what << "\n";
        const int count = static_cast<int>(journal_.size());
        if (count > 0)
            report << "choices of mission " << mission_ << ":" << journal_.back() << "\n";
        // The current mission is already printed above, so this stops one short of the end. With
        // 12 lines in the journal, i runs from 6 to 10 and prints missions 7 to 11.
        for (int i = std::max(0, count - 1 - kEarlierMissionsReported); i < count - 1; ++i)
            report << "  mission " << i + 1 << ":" << journal_[static_cast<std::size_t>(i)] << "\n";
        report << "then: " << Describe() << "\n";
        outcome.held = false;
        outcome.failure = report.str();
    }
    // Taken from the bot's own count, after the catch, so a broken run reports it too.
    tally_.highestMission = expectedHigh_;
    outcome.tally = tally_;
    outcome.journal = journal_;
    return outcome;
}

void SoakBot::Fail(const std::string& what) const {
    throw Broken{what};
}

// Adds the choice to the last journal line as " choice;". A note made before any mission has begun
// opens a line of its own, so back() never meets an empty journal.
void SoakBot::Note(std::string_view choice) {
    if (journal_.empty()) journal_.emplace_back();
    journal_.back() += ' ';
    journal_.back() += choice;
    journal_.back() += ';';
}

// ---- frames and looking

void SoakBot::Frame() {
    engine_.Frame(kFrameSeconds);
    ++tally_.frames;
}

// Steps whole frames of fixed length, so the wait is in frame time and not wall time, and a seed
// does not depend on the machine's speed. Zero seconds runs no frame.
void SoakBot::Wait(double seconds) {
    for (double waited = 0; waited < seconds; waited += kFrameSeconds)
        Frame();
}

// Tests the condition before each frame, so one that already holds costs no frame, and the state
// reached by the last frame is still tested before the limit fails the run. The condition runs
// many times and should change nothing.
void SoakBot::WaitFor(const std::function<bool()>& done, double seconds, std::string_view what) {
    for (double waited = 0; !done(); waited += kFrameSeconds) {
        if (waited >= seconds)
            Fail("stuck: waited " + Number(seconds) + " s for " + std::string(what));
        Frame();
    }
}

// A view missing from the current scene counts as not shown, so this can be asked in either scene
// and during a load.
bool SoakBot::Shown(std::string_view view) const {
    const engine::SceneObject* object = engine_.FindObject(view);
    const View* found = object ? object->Get<View>() : nullptr;
    return found && found->IsShown();
}

// Gives an empty text when the label is absent; PlayMission reads empty as "no result yet" and
// keeps waiting.
std::string SoakBot::ResultText() const {
    const engine::SceneObject* line = engine_.FindObject("ResultText");
    const auto* label = line ? line->Get<engine::TextLabel>() : nullptr;
    return label ? label->text : std::string();
}

// Relies on the search passing over a player that is down: the mission loop takes "not found" to
// mean dead and waiting for an offer or a result.
bool SoakBot::PlayerActive() const {
    return engine_.FindFirst<kit::Player>() != nullptr;
}

int SoakBot::AliveEnemies() const {
    const auto enemies = engine_.FindAll<kit::EnemyDamage>();
    return static_cast<int>(std::count_if(enemies.begin(), enemies.end(),
                                          [](const kit::EnemyDamage* e) { return !e->IsDead(); }));
}

// Describes the moment of failure for the report. It can be called from any scene, so the player
// and the game controller are each tested before use.
std::string SoakBot::Describe() const {
    std::ostringstream out;
    out << "scene " << engine_.CurrentSceneName() << ", time scale " << engine_.Time().TimeScale()
        << ", views shown:";
    for (const char* view : kViews)
        if (Shown(view)) out << ' ' << view;
    if (const kit::Player* player = engine_.FindFirst<kit::Player>()) {
        out << ", player active with " << player->hitPoints << " hit points";
    } else {
        out << ", no active player";
    }
    out << ", " << AliveEnemies() << " enemies alive, network "
        << (engine_.App().IsNetworkReachable() ? "on" : "off")
        << (AdCovers() ? ", a full-screen ad up" : "");
    if (GameController* game = GameController::Instance()) {
        GameData& data = game->GetGameData();
        out << ", stored mission " << data.CurrentLevel() << " of highest " << data.HighLevel()
            << ", status \"" << data.LevelStatus() << '"';
    }
    return out.str();
}

// Callers count on 0 to count - 1, for instance when indexing the weapon catalog, so count must be
// at least 1. The draw comes from the engine's generator: adding, removing or reordering a draw
// changes the rest of a seed's run.
int SoakBot::Pick(int count) {
    return engine_.Rng().Range(0, count);
}

bool SoakBot::Chance(double p) {
    return engine_.Rng().Value() < static_cast<float>(p);
}

// ---- acting

bool SoakBot::TryPress(std::string_view handler, std::string_view dialog) {
    return PressButton(engine_, handler,
                       [&](const engine::ButtonWidget& button, const auto&) {
                           return dialog.empty() || Within(button.Object(), dialog);
                       })
        .pressed;
}

// The demanding form of TryPress: a press not taken ends the run, with what the search found in
// the message.
void SoakBot::Press(std::string_view handler, std::string_view dialog) {
    const ButtonPress press = PressButton(engine_, handler, [&](const auto& button, const auto&) {
        return dialog.empty() || Within(button.Object(), dialog);
    });
    if (!press.pressed) Fail("cannot press " + std::string(handler) + ": " + press.found);
}

// Tells apart buttons that share a handler by the number bound to them, such as the weapon
// thumbnails. A binding whose argument is not an int gives a null pointer here and is passed over.
bool SoakBot::TryPressArgument(std::string_view handler, int argument) {
    return PressButton(engine_, handler,
                       [&](const auto&, const engine::ButtonWidget::Binding& binding) {
                           const int* id = std::get_if<int>(&binding.argument);
                           return id && *id == argument;
                       })
        .pressed;
}

// Level buttons are told apart by object name, not by argument: mission 7 is the button named "7".
bool SoakBot::TryPressLevel(int mission) {
    const std::string name = std::to_string(mission);
    return PressButton(
               engine_, "OnLevelClick",
               [&](const auto& button, const auto&) { return button.Object().Name() == name; })
        .pressed;
}

bool SoakBot::AdCovers() const {
    return AdCoversTheGame();
}

// Gets rid of whatever ad is up, by waiting it out, by ending it as watched or by leaving early.
// One ad may be followed by another, hence several rounds; an ad still up after four fails the
// run. It can revive the player as a side effect, so callers must look at the player again
// afterwards.
void SoakBot::ClearCover() {
    for (int round = 0; round < 4 && AdCovers(); ++round) {
        adnet::NetworkHost& host = *adnet::NetworkHost::Find();
        const adnet::NetworkPolicy& policy = host.Primary().Simulation().Policy();
        const int choice = Pick(3);
        if (choice == 0) {
            Note("ad watched");
            // The ad gets its full length plus two seconds of slack to end without help; one that
            // never closes is a failure here, not a case for another round.
            WaitFor([&] { return !AdCovers(); }, policy.showSeconds + 2,
                    "a shown ad to end by itself");
            continue;
        }
        // A person taps close (or skips); a rewarded one may have paid out first.
        const bool toEnd = choice == 1;
        for (const auto& ad : host.Primary().FullScreenAds())
            if (ad.IsShowing()) ad.ReportClosed();
        adnet::PrimaryRewardedVideo video = host.Primary().SharedRewardedVideo();
        if (video.IsShowing()) {
            // A video played to its end reports its reward before its close; one left early
            // reports the close alone, which must not revive the player.
            if (toEnd) video.ReportRewarded(policy.rewardAmount, policy.rewardType);
            video.ReportClosed();
        }
        for (const auto& ad : host.Secondary().FullScreenAds())
            if (ad.IsShowing()) ad.ReportClosed();
        for (const auto& ad : host.Secondary().RewardedVideos()) {
            if (!ad.IsShowing()) continue;
            if (toEnd) ad.ReportServerValidated();
            ad.ReportClosed();
        }
        if (const auto placement = host.Video().ShowingPlacement()) {
            using Result = adnet::VideoNetwork::ShowResult;
            // This network reports the end of a video in one result instead of a reward and a
            // close. The extra random draw between skipped and failed is made only when the video
            // is left early.
            host.Video().ReportFinish(*placement, toEnd         ? Result::Finished
                                                  : Chance(0.5) ? Result::Skipped
                                                                : Result::Failed);
        }
        Note(toEnd ? "ad to its end" : "ad left early");
        Frame(); // the reports reach the game at the next drain
    }
    if (AdCovers()) Fail("a full-screen ad stays up after four closes");
}

// ---- the menus

void SoakBot::MenuToMission() {
    WaitFor([&] { return engine_.CurrentSceneName() == "MainMenu" && Shown("Menu"); }, 30,
            "the main menu");
    if (engine_.Time().TimeScale() != 1)
        Fail("the menu runs at time scale " + Number(engine_.Time().TimeScale()));
    enum class At { Menu, Levels, Shop } at = At::Menu;
    for (int step = 0;; ++step) {
        // Stepping back is allowed in the first six steps only, so the walk must end: from step 6
        // on, even a start at the menu needs just steps 6, 7 and 8 to leave the shop.
        const bool wander = step < 6;
        ClearCover();
        switch (at) {
        case At::Menu:
            Press("PlayBtn");
            WaitFor([&] { return Shown("LevelSelection"); }, 3, "level selection");
            at = At::Levels;
            break;
        case At::Levels:
            ChooseLevel();
            if (wander && Chance(0.05)) {
                Note("back to the menu");
                Press("BackBtn", "LevelSelection");
                WaitFor([&] { return Shown("Menu") && !Shown("LevelSelection"); }, 3,
                        "the menu again");
                at = At::Menu;
                break;
            }
            Press("LoadNextLevel");
            WaitFor([&] { return Shown("WeaponSelection"); }, 3, "the weapon screen");
            at = At::Shop;
            break;
        case At::Shop:
            if (wander && Chance(0.08)) {
                Note("back to levels");
                Press("BackBtn", "WeaponSelection");
                WaitFor([&] { return Shown("LevelSelection") && !Shown("WeaponSelection"); }, 3,
                        "level selection again");
                at = At::Levels;
                break;
            }
            Shop();
            return;
        }
    }
}

// Picks the mission to play and records it in expectedLevel_, first trying now and then a locked
// one, which must refuse. When the level is kept, expectedLevel_ stays as the last mission left
// it.
void SoakBot::ChooseLevel() {
    const int buttons = content::kMissionCount;
    // The highest mission can pass the number of buttons once the last one is won, so it is capped
    // to what can be tapped.
    const int open = std::min(expectedHigh_, buttons);
    if (open < buttons && Chance(0.15)) {
        // Gives a mission from open + 1 to the last button: with 3 open of 10, Pick(7) yields 0 to
        // 6 and so missions 4 to 10.
        const int locked = open + 1 + Pick(buttons - open);
        if (TryPressLevel(locked))
            Fail("locked mission " + std::to_string(locked) +
                 " took a press with the highest mission " + std::to_string(expectedHigh_));
        Note("locked level " + std::to_string(locked) + " refused");
    }
    if (Chance(0.15)) {
        Note("level kept");
        return;
    }
    // Most players push on with the newest mission; the rest replay any open one.
    const int level = Chance(0.5) ? open : 1 + Pick(open);
    if (!TryPressLevel(level))
        Fail("unlocked mission " + std::to_string(level) + " took no press with the highest " +
             std::to_string(expectedHigh_));
    expectedLevel_ = level;
    Note("level " + std::to_string(level));
}

// Browses up to three thumbnails, buying or trying to buy on the way, and leaves by selecting an
// owned weapon. Whether Buy should work is decided from the bot's own count, so a wrong balance in
// the game shows up as a press wrongly taken or refused.
void SoakBot::Shop() {
    const int weapons = static_cast<int>(content::kWeaponCatalog.size());
    // Computed afresh at each call, because a purchase within this visit lowers it: 4 completions
    // and 200 spent leave 300 - 200 = 100.
    auto coins = [&] { return completions_ * kMissionReward - spent_; };
    int shown = currentWeapon_;
    for (int steps = Pick(4); steps > 0; --steps) {
        const int id = Pick(weapons);
        if (!TryPressArgument("CheckWeapon_LockUnlock", id))
            Fail("the thumbnail of weapon " + std::to_string(id) + " took no press");
        shown = id;
        if (owned_.contains(id)) {
            Note("thumb " + std::to_string(id));
            continue;
        }
        const int price = content::kWeaponCatalog[static_cast<std::size_t>(id)].price;
        const std::string offer = "weapon " + std::to_string(id) + " for $" +
                                  std::to_string(price) + " with $" + std::to_string(coins());
        if (coins() >= price) {
            if (!Chance(0.6)) {
                Note("thumb " + std::to_string(id) + ", not bought");
                continue;
            }
            if (!TryPress("BuyBtn")) Fail("Buy refused " + offer + " counted");
            spent_ += price;
            owned_.insert(id);
            currentWeapon_ = id;
            ++tally_.purchases;
            tally_.coinsSpent += price;
            Note("bought " + offer);
        } else if (Chance(0.5)) {
            if (TryPress("BuyBtn")) Fail("Buy took a press: " + offer + " counted");
            ++tally_.refusedPurchases;
            Note("buy refused: " + offer);
        }
    }
    // The last thumbnail may be a weapon looked at but not bought. The walk then moves to a random
    // owned one before Select, which needs owned_ to hold at least one weapon.
    if (!owned_.contains(shown)) {
        auto it = owned_.begin();
        std::advance(it, Pick(static_cast<int>(owned_.size())));
        shown = *it;
        if (!TryPressArgument("CheckWeapon_LockUnlock", shown))
            Fail("the thumbnail of owned weapon " + std::to_string(shown) + " took no press");
        Note("thumb " + std::to_string(shown));
    }
    Press("SelectBtn", "WeaponSelection");
    currentWeapon_ = shown;
    Note("select " + std::to_string(shown));
}

// ---- a mission

SoakBot::Route SoakBot::PlayMission() {
    WaitFor(
        [&] {
            // After Restart or Next the scene name is GamePlay before and after the load. Waiting
            // for the previous manager to be gone keeps the bot from taking the finished mission
            // for the new one.
            if (engine_.CurrentSceneName() != "GamePlay" || lastManager_.Get()) return false;
            return engine_.FindFirst<GamePlayManager>() && AliveEnemies() > 0 && !Shown("GameOver");
        },
        30, "the mission to load");
    lastManager_ = engine_.FindFirst<GamePlayManager>();
    StartChecks();
    const bool online = !Chance(0.2);
    engine_.App().SetNetworkReachable(online);
    if (!online) Note("network off");
    expectedResult_.reset();
    retryTapped_ = false;

    // Measured in frames the bot has run, so time spent in the pause menu or under an ad counts
    // towards the limit too.
    const long long limit =
        tally_.frames + static_cast<long long>(kMissionLimitSeconds / kFrameSeconds);
    // Leaving by the pause menu counts neither as won nor as lost: no completion is added, so the
    // checks that follow fail if the game paid for it. The same mission stays the expected one for
    // the next start.
    auto abandon = [&](Route route) {
        ++tally_.abandoned;
        expectedLevel_ = missionLevel_;
        if (afterMission) afterMission(mission_);
        CheckInvariants();
        return route;
    };
    int downFrames = 0;
    int resultFrames = 0;
    while (!Shown("GameOver") || ResultText().empty()) {
        if (tally_.frames > limit)
            Fail("stuck: the mission did not end in " + Number(kMissionLimitSeconds) +
                 " s of game time");
        if (AdCovers()) {
            ClearCover();
            continue;
        }
        if (Shown("Pause")) {
            if (const auto route = HandlePause()) return abandon(*route);
            continue;
        }
        if (Shown("GameOver")) {
            // The result lines come a second after the view.
            if (++resultFrames > static_cast<int>(kResultLimitSeconds / kFrameSeconds))
                Fail("stuck: the result screen shows no result");
            Frame();
            continue;
        }
        if (expectedResult_) {
            // The result is on its way: an impatient tap on the offer still shown, or the
            // pause input while the last kill plays out.
            if (!retryTapped_ && Shown("Revive") && !PlayerActive() &&
                !engine_.App().IsNetworkReachable() && Chance(0.05)) {
                retryTapped_ = true;
                Note("Yes tapped again");
                TryPress("ReviveYes");
            } else if (PlayerActive() && Chance(0.01)) {
                // Won: the pause menu's Home would leave without the reward, so it stays shut.
                kit::PlayerInput* input = engine_.FindFirst<kit::PlayerInput>();
                if (!input) Fail("no player input while the player is active");
                input->Press(kit::PlayerInput::Button::Pause);
                Note("pause refused");
                Frame();
                if (Shown("Pause")) Fail("the pause menu opened over a won mission");
            } else {
                Frame();
            }
            continue;
        }
        // Both tests are needed: the offer stays shown for a while after a revive, when the player
        // is already back in the fight.
        if (Shown("Revive") && !PlayerActive()) {
            HandleRevive();
            continue;
        }
        kit::Player* player = engine_.FindFirst<kit::Player>();
        if (!player) {
            // The death hook opens the offer in the same frame; down without one is stuck.
            if (++downFrames > static_cast<int>(kDownLimitSeconds / kFrameSeconds))
                Fail("stuck: the player is down with no revive offer and no result");
            Frame();
            continue;
        }
        downFrames = 0;
        // Out of 20: 0 to 7 shoot, 8 to 14 wait 0.1 to 1 s, 15 pauses, 16 kills the player, 17 and
        // 18 hurt by 5 to 34 points, 19 flips the network. A hurt may kill as well; the next pass
        // then finds the player down.
        const int action = Pick(20);
        if (action < 8) {
            KillSome();
        } else if (action < 15) {
            Wait(0.1 * (1 + Pick(10)));
        } else if (action < 16) {
            PauseNow();
        } else if (action < 17) {
            Note("killed by damage");
            // Ten more than the hit points left, so the blow is fatal whatever the player's state.
            player->Damage(player->hitPoints + 10);
        } else if (action < 19) {
            const int hurt = 5 + Pick(30);
            Note("hurt " + std::to_string(hurt));
            player->Damage(static_cast<float>(hurt));
        } else {
            const bool reachable = !engine_.App().IsNetworkReachable();
            engine_.App().SetNetworkReachable(reachable);
            Note(reachable ? "network on" : "network off");
        }
    }

    const std::string result = ResultText();
    Note("result " + result);
    // A result with no expected one means the game ended the mission by itself, which is reported
    // apart from a wrong result.
    if (!expectedResult_)
        Fail("the result \"" + result + "\" came though the mission was neither won nor lost");
    if (result != *expectedResult_)
        Fail("the result reads \"" + result + "\" where the mission was played to \"" +
             *expectedResult_ + "\"");
    if (result == "Completed") {
        ++completions_;
        ++tally_.completions;
        // Each win is paid, but only a win of the newest mission opens another: with 5 the
        // highest, winning 5 makes it 6 and replaying 3 leaves it at 5.
        if (missionLevel_ == missionHigh_) ++expectedHigh_;
    } else {
        ++tally_.failures;
    }
    // The hook runs before the checks, so whatever it changes in the game is judged by them at
    // once.
    if (afterMission) afterMission(mission_);
    CheckInvariants();
    return AfterResult(result);
}

// Compares what the game is about to play with what the bot chose and earned, and keeps both
// numbers for the mission. They must be read at the start, because a win can raise the stored
// highest mission before the result is counted.
void SoakBot::StartChecks() {
    GameController* game = GameController::Instance();
    if (!game) Fail("no game controller in the mission");
    missionLevel_ = game->GetGameData().CurrentLevel();
    missionHigh_ = game->GetGameData().HighLevel();
    Note("mission " + std::to_string(missionLevel_));
    if (engine_.Time().TimeScale() != 1)
        Fail("the mission starts at time scale " + Number(engine_.Time().TimeScale()));
    if (missionLevel_ < 1 || missionLevel_ > missionHigh_)
        Fail("mission " + std::to_string(missionLevel_) + " is played with the highest mission " +
             std::to_string(missionHigh_));
    if (missionLevel_ != expectedLevel_)
        Fail("mission " + std::to_string(missionLevel_) + " is played where the player chose " +
             std::to_string(expectedLevel_));
    if (missionHigh_ != expectedHigh_)
        Fail("the highest mission is " + std::to_string(missionHigh_) + " where " +
             std::to_string(expectedHigh_) + " was earned");
}

void SoakBot::KillSome() {
    std::vector<kit::EnemyDamage*> alive;
    for (kit::EnemyDamage* enemy : engine_.FindAll<kit::EnemyDamage>())
        if (!enemy->IsDead()) alive.push_back(enemy);
    if (alive.empty()) return;
    // At least one and at most the whole list: with three alive, Pick(3) gives 0 to 2 and so 1 to
    // 3 kills.
    const std::size_t count = 1 + static_cast<std::size_t>(Pick(static_cast<int>(alive.size())));
    for (std::size_t i = 0; i < count; ++i)
        KillingShot(engine_, *alive[i]);
    Note("kill " + std::to_string(count));
    // The last kill decides the mission. From here PlayMission stops hurting the player and waits
    // for the result, so nothing the bot does can turn the win into a loss.
    if (AliveEnemies() == 0) expectedResult_ = "Completed";
}

void SoakBot::PauseNow() {
    // No pause menu opens over the revive offer, which closes for a second after a revive.
    WaitFor([&] { return !Shown("Revive"); }, 2, "the revive offer to close");
    kit::PlayerInput* input = engine_.FindFirst<kit::PlayerInput>();
    if (!input) Fail("no player input while the player is active");
    input->Press(kit::PlayerInput::Button::Pause);
    ++tally_.pauses;
    Note("pause");
    // The press is taken up by a frame, so one is run before waiting for the menu.
    Frame();
    WaitFor([&] { return Shown("Pause"); }, 1, "the pause menu");
}

// Leaves the pause menu in one of the ways a player can. An empty return means play goes on; a
// route means the mission was abandoned. Of 10 choices, 0 to 3 tap Resume, 4 to 7 press pause
// again, 8 goes home and 9 restarts.
std::optional<SoakBot::Route> SoakBot::HandlePause() {
    if (engine_.Time().TimeScale() != 0)
        Fail("the pause menu is up while time runs at scale " + Number(engine_.Time().TimeScale()));
    ClearCover();
    Wait(kFrameSeconds * Pick(50)); // frozen: nothing may move meanwhile
    const int choice = Pick(10);
    if (choice < 8) {
        if (choice < 4) {
            Note("Resume");
            Press("ResumeBtn", "Pause");
        } else {
            Note("pause input again");
            kit::PlayerInput* input = engine_.FindFirst<kit::PlayerInput>();
            if (!input) Fail("no player input to resume with");
            input->Press(kit::PlayerInput::Button::Pause);
        }
        WaitFor([&] { return !Shown("Pause"); }, 2, "the pause menu to close");
        // Checked after the menu has closed, since a time scale left at 0 would freeze the mission
        // and surface only much later as a stuck wait.
        if (engine_.Time().TimeScale() != 1)
            Fail("play goes on at time scale " + Number(engine_.Time().TimeScale()));
        return std::nullopt;
    }
    if (choice < 9) {
        Note("Home from pause");
        Press("HomeBtn", "Pause");
        return Route::Menu;
    }
    Note("Restart from pause");
    Press("RestartBtn", "Pause");
    return Route::Restart;
}

// Answers the offer until the player is revived, gives up or taps Yes offline. The last two settle
// the mission as "Failed". A video left early, or none to show, leaves the offer up for another
// try.
void SoakBot::HandleRevive() {
    ++tally_.deaths;
    Note("revive offer");
    for (int attempt = 0; Shown("Revive") && !PlayerActive(); ++attempt) {
        ClearCover();
        if (PlayerActive()) break; // a video watched to its end revives too
        // From the fifth try on the answer is No, so networks that never fill cannot keep the bot
        // here.
        if (attempt >= 4 || Chance(0.3)) {
            Note("No");
            Press("ReviveNo");
            expectedResult_ = "Failed";
            return;
        }
        const bool online = engine_.App().IsNetworkReachable();
        Note(online ? "Yes" : "Yes offline");
        Press("ReviveYes");
        if (!online) {
            expectedResult_ = "Failed";
            return;
        }
        // Gives the tap two frames to bring up a video before judging that there is nothing to
        // show.
        Frame();
        Frame();
        if (AdCovers()) {
            ClearCover();
        } else {
            Note("nothing to show");
        }
        Frame();
        Frame();
        if (!PlayerActive()) Wait(0.5 * (1 + Pick(6))); // the loads it started may fill
    }
    // The offer can also go away without a revive. That is not settled here: PlayMission then
    // counts the frames the player stays down and fails if neither offer nor result comes.
    if (!PlayerActive()) return;
    ++tally_.revived;
    Note("revived");
    if (Chance(0.25)) {
        // Back into the fight and down again before the offer has finished closing.
        Wait(kFrameSeconds * Pick(40));
        if (kit::Player* player = engine_.FindFirst<kit::Player>()) {
            Note("killed again at once");
            player->Damage(player->hitPoints + 10);
        }
    }
}

// Leaves the result screen and records which mission must start next; StartChecks holds the game
// to it.
SoakBot::Route SoakBot::AfterResult(const std::string& result) {
    ClearCover();
    const bool won = result == "Completed";
    if (!won && TryPress("NextBtn", "GameOver")) Fail("Next took a press after a failure");
    // After a failure only 0 and 1 can come up, home or restart. After a win 2 and 3 both fall
    // through to Next, so half of the wins move on.
    const int choice = Pick(won ? 4 : 2);
    if (choice == 0) {
        Note("Home");
        Press("HomeBtn", "GameOver");
        expectedLevel_ = missionLevel_;
        return Route::Menu;
    }
    if (choice == 1) {
        Note("Restart");
        Press("RestartBtn", "GameOver");
        expectedLevel_ = missionLevel_;
        return Route::Restart;
    }
    Note("Next");
    Press("NextBtn", "GameOver");
    expectedLevel_ = missionLevel_ + 1;
    return Route::Next;
}

// Compares the game's stored progress with the bot's own count after a mission, finished or
// abandoned. It must run after completions_ and expectedHigh_ are updated, or a rightly paid
// mission would look overpaid.
void SoakBot::CheckInvariants() {
    GameController* game = GameController::Instance();
    if (!game) Fail("no game controller");
    const int coins = game->GetCurrencyController().Coins();
    // For example, 4 completions with 200 spent must leave 4 x 75 - 200 = 100 coins.
    const int counted = completions_ * kMissionReward - spent_;
    if (coins < 0) Fail("the coins went negative: " + std::to_string(coins));
    if (coins != counted)
        Fail("coins " + std::to_string(coins) + " where the bot counted 75 x " +
             std::to_string(completions_) + " completions - " + std::to_string(spent_) +
             " spent = " + std::to_string(counted));
    GameData& data = game->GetGameData();
    const int high = data.HighLevel();
    if (high != expectedHigh_)
        Fail("the highest mission is " + std::to_string(high) + " where " +
             std::to_string(expectedHigh_) + " was earned");
    const int current = data.CurrentLevel();
    // The upper bound is the highest mission, already matched to the bot's count above, so a
    // stored mission that was never unlocked fails here.
    if (current < 1 || current > high)
        Fail("the stored mission " + std::to_string(current) + " lies outside 1 to the highest " +
             std::to_string(high));
    const int weapon = data.SelectedWeaponId();
    if (!game->GetWeaponController().IsWeapon_Unlocked(weapon))
        Fail("the current weapon " + std::to_string(weapon) + " is not owned");
    if (weapon != currentWeapon_)
        Fail("the current weapon is " + std::to_string(weapon) + " where the player chose " +
             std::to_string(currentWeapon_));
    // Flushed first, so that the file is compared with current values. A store still dirty
    // afterwards was not written, which is reported by itself instead of as a list of differences.
    engine_.Flush();
    if (engine_.Store().IsDirty()) Fail("the store could not be written to " + storeFile_.string());
    const std::string differences =
        StoreFileCheck::Differences(engine_.Store().Entries(), storeFile_);
    if (!differences.empty()) Fail("the stored file reloads otherwise:\n" + differences);
}
