// Each action is drawn from the engine's seeded random source, so a seed replays its run. The
// checks read the game through its widgets, views, kit and store, and compare it with the
// explorer's own count of what it did.
#include "tests/soak/Explorer.h"

#include "app/ButtonPress.h"
#include "app/LogTail.h"
#include "app/StateTree.h"
#include "content/WeaponCatalog.h"
#include "mission/GamePlayManager.h"
#include "platform/ads/NetworkHost.h"
#include "platform/ads/PrimaryBannerView.h"
#include "platform/ads/PrimaryFullScreenAd.h"
#include "platform/ads/PrimaryRewardedVideo.h"
#include "platform/ads/SecondaryFullScreenAd.h"
#include "platform/ads/SecondaryRewardedVideo.h"
#include "platform/engine/TextLabel.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/Player.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/loading/LoadingScreen.h"
#include "screens/View.h"
#include "state/GameController.h"
#include "tests/soak/AdCover.h"
#include "tests/soak/StoreFileCheck.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <sstream>
#include <utility>

namespace {

// Plays the game by random actions and stops at the first rule it sees broken. Run draws one
// action through Act, adds a frame, and then checks screens, coins and now and then the store
// file. Time advances here through Frame, which also runs Watch and CheckLiveness, so frames
// inside a long action are looked at too. Watch keeps the explorer's own count of paid missions,
// the highest mission and revives, and CheckCoins compares it with the game. Fail throws from
// wherever the fault is found, and Run turns that into a report with the seed and the last
// actions.
constexpr int kMissionReward = 75;
constexpr int kStoreCheckEvery = 25; // actions between two reads of the store file

// The buttons that lead towards a mission and through it.
constexpr std::string_view kOnward[] = {"PlayBtn", "OnLevelClick",     "LoadNextLevel", "SelectBtn",
                                        "NextBtn", "RestartBtn",       "ReviveYes",     "ResumeBtn",
                                        "ExitNo",  "SettingBackButton"};

// The screens that fill the view, and the dialogs over them.
bool IsScreen(std::string_view name) {
    return name == "Menu" || name == "LevelSelection" || name == "WeaponSelection";
}

// Gives null for an empty list and draws no random number then. The upper end of the range has to
// be exclusive, since size() itself would index past the last element.
template <class T>
T* Pick(engine::Engine& engine, const std::vector<T*>& from) {
    if (from.empty()) return nullptr;
    return from[static_cast<std::size_t>(engine.Rng().Range(0, static_cast<int>(from.size())))];
}

// Searches the object and its children depth first for a button that would take a tap: active,
// enabled, interactable and with a handler. An inactive object ends the search of its whole
// branch.
bool HasLiveButton(const engine::SceneObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    if (const auto* button = object.Get<engine::ButtonWidget>();
        button && button->IsActiveAndEnabled() && button->interactable && !button->onClick.empty())
        return true;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (HasLiveButton(object.Child(i))) return true;
    return false;
}

} // namespace

Explorer::Explorer(engine::Engine& engine, std::uint64_t seed, std::filesystem::path storeFile)
    : engine_(engine), seed_(seed), storeFile_(std::move(storeFile)) {}

// Counts the relayed completions of rewarded videos as they reach the log.
class Explorer::RewardCount : public engine::LogSink {
public:
    void Write(engine::LogLevel, std::string_view text) override {
        if (text == "Rewarded Ad Completed") ++count_;
    }
    int Count() const { return count_.load(); }

private:
    // Atomic, so a line logged from another thread can be counted while the game thread reads the
    // number.
    std::atomic<int> count_ = 0;
};

// The tally and the explorer's counts are not reset here, so a second run on the same explorer
// would go on from the first and add two more sinks to the log.
Explorer::Outcome Explorer::Run(int actions) {
    // The engine's log takes ownership of both sinks. The explorer keeps plain pointers to them,
    // which are good as long as the log keeps the sinks.
    logTail_ = &static_cast<LogTail&>(engine_.Logs().AddSink(std::make_unique<LogTail>()));
    rewards_ = &static_cast<RewardCount&>(engine_.Logs().AddSink(std::make_unique<RewardCount>()));
    Outcome outcome;
    try {
        for (action_ = 1; action_ <= actions; ++action_) {
            Act();
            ++tally_.actions;
            // Gives the engine one frame to carry out what the action set going before the checks
            // look at it.
            Frame();
            if (afterAction) afterAction(action_);
            Check();
            // The last action is included whatever its number, so a run of 60 reads the store file
            // after actions 25, 50 and 60.
            if (action_ % kStoreCheckEvery == 0 || action_ == actions) CheckStore();
        }
    } catch (const Broken& broken) {
        std::ostringstream report;
        report << "explorer broke at action " << action_ << " of " << actions << ", seed " << seed_
               << ": " << broken.what << "\nlast actions:\n";
        for (const std::string& line : recent_)
            report << "  " << line << "\n";
        report << "state: " << StateTree() << "\n";
        outcome.held = false;
        outcome.failure = report.str();
    }
    // Set after the catch, so a broken run also reports how far it came. Exceptions other than
    // Broken pass through and give no outcome.
    outcome.tally = tally_;
    return outcome;
}

// A careless player still plays: in a running mission he mostly fights, elsewhere he taps.
void Explorer::Act() {
    // One draw from 0 to 99 picks the action. Outside a running mission that makes 55 in 100 a
    // tap, 25 a wait, 5 a network switch, 3 a pause and 12 an ad report. In a mission it is 45
    // fire, 10 hurt, 3 starve, 5 pause, 12 wait, 10 tap, 4 network and 11 ad report. A changed
    // limit, or one draw more or less, changes what an old seed replays.
    const int pick = engine_.Rng().Range(0, 100);
    auto wait = [&] {
        // One wait in four may last up to 400 frames and the others up to 60, with at least one
        // frame in each case.
        const int longer = engine_.Rng().Range(0, 4) == 0 ? 400 : 60;
        const int frames = 1 + engine_.Rng().Range(0, longer);
        Note("wait " + std::to_string(frames) + " frames");
        Frames(frames);
    };
    if (!PlayerRuns()) {
        if (pick < 55) {
            TapSomething();
        } else if (pick < 80) {
            wait();
        } else if (pick < 85) {
            ToggleNetwork();
        } else if (pick < 88) {
            PauseInput();
        } else {
            AdReport();
        }
        return;
    }
    if (pick < 45) {
        Fire();
    } else if (pick < 55) {
        Hurt();
    } else if (pick < 58) {
        Starve();
    } else if (pick < 63) {
        PauseInput();
    } else if (pick < 75) {
        wait();
    } else if (pick < 85) {
        TapSomething();
    } else if (pick < 89) {
        ToggleNetwork();
    } else {
        AdReport();
    }
}

void Explorer::Fail(const std::string& what) const {
    throw Broken{what};
}

// Actions that run frames note themselves before doing so, which puts the current action in the
// report if one of its frames breaks a rule. A double tap leaves two lines, so the list can cover
// fewer actions than it has lines.
void Explorer::Note(std::string text) {
    recent_.push_back(std::to_string(action_) + " [" + engine_.CurrentSceneName() + "] " +
                      std::move(text));
    while (recent_.size() > kActionsReported)
        recent_.pop_front();
}

// ---- frames and looking

void Explorer::Frame() {
    engine_.Frame(kFrameSeconds);
    ++tally_.frames;
    // Watch goes first because CheckLiveness reads missionWon_, which has to be right for the
    // frame just run: a field without living enemies is fine once the mission is won.
    Watch();
    CheckLiveness();
}

void Explorer::Frames(int count) {
    for (int i = 0; i < count; ++i)
        Frame();
}

bool Explorer::AdOnScreen() const {
    return AdCoversTheGame();
}

// Buttons that are not interactable are included, for taps that should be refused. Those without a
// handler are left out, since callers read the first onClick entry unasked.
std::vector<engine::ButtonWidget*> Explorer::ShownButtons() const {
    std::vector<engine::ButtonWidget*> shown;
    for (engine::ButtonWidget* button : engine_.FindAll<engine::ButtonWidget>())
        if (button->IsActiveAndEnabled() && !button->onClick.empty()) shown.push_back(button);
    return shown;
}

// True when the player can act: alive, not paused, time moving and no view shown. A view that is
// still closing counts as shown.
bool Explorer::PlayerRuns() const {
    const kit::Player* player = engine_.FindFirst<kit::Player>();
    if (!player || player->IsDead() || player->paused || engine_.Time().TimeScale() <= 0)
        return false;
    for (const View* view : engine_.FindAll<View>())
        if (view->IsShown()) return false;
    return true;
}

int Explorer::AliveEnemies() const {
    const auto enemies = engine_.FindAll<kit::EnemyDamage>();
    return static_cast<int>(std::count_if(enemies.begin(), enemies.end(),
                                          [](const kit::EnemyDamage* e) { return !e->IsDead(); }));
}

std::string Explorer::StateTree() const {
    if (!logTail_) return "(none)";
    return CaptureState(engine_, *logTail_).dump(1);
}

// ---- acting

bool Explorer::Tap(engine::ButtonWidget& target) {
    // The app's press of a shown, enabled and interactable button, until the front end's hit
    // test by screen point is shared with it.
    return PressButton(
               engine_, target.onClick.front().handler,
               [&](const engine::ButtonWidget& button, const auto&) { return &button == &target; })
        .pressed;
}

void Explorer::TapSomething() {
    // Mostly what shows as taking taps, sometimes the way into a mission, sometimes anything.
    const std::vector<engine::ButtonWidget*> shown = ShownButtons();
    std::vector<engine::ButtonWidget*> live, onward;
    for (engine::ButtonWidget* b : shown) {
        if (!b->interactable) continue;
        live.push_back(b);
        if (std::find(std::begin(kOnward), std::end(kOnward), b->onClick.front().handler) !=
            std::end(kOnward))
            onward.push_back(b);
    }
    // Draws 0 to 3 go for an onward button, 4 to 7 for a live one, 8 and 9 for whatever is shown.
    // An empty list passes the choice on: a draw of 2 with no onward button picks a live one, and
    // without live ones a shown one.
    const int choice = engine_.Rng().Range(0, 10);
    engine::ButtonWidget* button = choice < 4 && !onward.empty() ? Pick(engine_, onward)
                                   : choice < 8 && !live.empty() ? Pick(engine_, live)
                                                                 : Pick(engine_, shown);
    if (!button) {
        Note("nothing to tap");
        return;
    }
    // The tap or the frame after it may destroy the button, so it is looked up again through this
    // reference before the second tap.
    const engine::Ref<engine::ButtonWidget> tapped = *button;
    // Three in ten repeat the tap a frame later, one in ten taps a second button in the same
    // frame, and the rest tap once.
    const int style = engine_.Rng().Range(0, 10);
    auto tapOnce = [&](engine::ButtonWidget& b, std::string_view how) {
        const std::string& handler = b.onClick.front().handler;
        const engine::SceneObject* reviveObject = engine_.FindObject("Revive");
        const View* revive = reviveObject ? reviveObject->Get<View>() : nullptr;
        // Read before the tap, because the tap itself may close the offer.
        const bool offerOpen = revive && revive->IsShown() && !revive->IsClosing();
        const bool taken = Tap(b);
        ++tally_.taps;
        if (!taken) ++tally_.refusedTaps;
        Note(std::string(how) + " '" + b.Object().Name() + "' (" + handler + ")" +
             (taken ? "" : ", not taken"));
        // Only a Yes that was taken while the offer stood open counts. The number of rewards at
        // that moment is kept, so that Watch can demand a later one: with 2 at the Yes, a revive
        // needs at least 3.
        if (taken && handler == "ReviveYes" && offerOpen) {
            yesSinceDeath_ = true;
            rewardsAtYes_ = rewards_->Count();
        }
    };
    tapOnce(*button, "tap");
    if (style < 3) {
        Frame();
        if (engine::ButtonWidget* again = tapped.Get(); again && again->IsActiveAndEnabled())
            tapOnce(*again, "tap again the next frame");
    } else if (style < 4) {
        if (engine::ButtonWidget* other = Pick(engine_, ShownButtons()))
            tapOnce(*other, "and in the same frame tap");
    }
}

void Explorer::Fire() {
    kit::Player* player = engine_.FindFirst<kit::Player>();
    kit::PlayerInput* input = engine_.FindFirst<kit::PlayerInput>();
    kit::WeaponInventory* inventory = engine_.FindFirst<kit::WeaponInventory>();
    if (!player || !input || !inventory || !PlayerRuns()) {
        Note("no fight to fire in");
        return;
    }
    // Slots may be empty or hold a weapon the player does not have, so only those with haveWeapon
    // are candidates.
    std::vector<int> carried;
    for (int slot = 0; slot < inventory->SlotCount(); ++slot)
        if (const kit::Weapon* weapon = inventory->WeaponAt(slot); weapon && weapon->haveWeapon)
            carried.push_back(slot);
    std::vector<kit::EnemyDamage*> alive;
    for (kit::EnemyDamage* enemy : engine_.FindAll<kit::EnemyDamage>())
        if (!enemy->IsDead()) alive.push_back(enemy);
    kit::EnemyDamage* target = Pick(engine_, alive);
    if (carried.empty() || !target) {
        Note("nothing to fire or nobody to fire at");
        return;
    }
    const int slot =
        carried[static_cast<std::size_t>(engine_.Rng().Range(0, static_cast<int>(carried.size())))];
    inventory->ChangeWeapon(slot);
    const kit::Weapon* weapon = inventory->WeaponAt(slot);
    const bool melee = weapon && weapon->stats.melee;
    const bool behind = engine_.Rng().Range(0, 2) == 0;
    // Step up to the enemy, in front of it or behind it, and face it.
    const engine::SceneObject& body = target->Object();
    engine::Vector3 facing = body.Forward();
    // Height is dropped and the length restored, so the distance is measured along the ground even
    // if the enemy leans.
    facing.y = 0;
    facing = facing.Normalized();
    const float distance = melee ? 1.2f : 6.0f;
    // For an enemy at x 10, z 5 that faces along +z, a melee attack from behind stands at z 3.8
    // and a shot from the front at z 11.
    engine::Vector3 stand = body.Position() + facing * (behind ? -distance : distance);
    stand.y = player->Object().Position().y;
    player->Object().SetPosition(stand);
    const engine::Vector3 toward = body.Position() - stand;
    // The yaw is zero along +z, hence x before z in atan2, and it is turned from radians into
    // degrees. In the example above, the attacker behind gets 0 degrees and the one in front 180.
    const float yaw = std::atan2(toward.x, toward.z) * 180.0f / 3.14159265f;
    player->Object().SetRotation(engine::Quaternion::Euler(0, yaw, 0));
    const int frames = 5 + engine_.Rng().Range(0, 80);
    Note("fire slot " + std::to_string(slot) + (behind ? " from behind" : " from the front") +
         " at '" + body.Name() + "' for " + std::to_string(frames) + " frames");
    ++tally_.shots;
    if (melee && behind) ++tally_.knifeFromBehind;
    input->fireHeld = true;
    Frames(frames);
    input->fireHeld = false;
}

void Explorer::Hurt() {
    kit::Player* player = engine_.FindFirst<kit::Player>();
    if (!player || engine_.Time().TimeScale() <= 0 || player->paused) {
        Note("nothing to hurt");
        return;
    }
    // One hit in four takes ten more than the hit points left. The others take 5 to 59, which can
    // also kill a weakened player.
    const bool lethal = engine_.Rng().Range(0, 4) == 0;
    const float amount =
        lethal ? player->hitPoints + 10 : static_cast<float>(5 + engine_.Rng().Range(0, 55));
    Note("hurt by " + std::to_string(static_cast<int>(amount)));
    player->Damage(amount);
}

void Explorer::Starve() {
    kit::Player* found = engine_.FindFirst<kit::Player>();
    if (!found || engine_.Time().TimeScale() <= 0 || found->paused) {
        Note("nobody to starve");
        return;
    }
    // The player may be gone by the time the frames have run, so the values are put back through
    // this reference, and only if it still leads to a player.
    const engine::Ref<kit::Player> player = *found;
    const int frames = 1 + engine_.Rng().Range(0, 80);
    Note("starve for " + std::to_string(frames) + " frames");
    found->hungerEnabled = true;
    // Hunger at its maximum together with a raised damage rate makes starving work within the few
    // frames given. The old rate is saved first, while hunger is switched off and eaten away
    // afterwards.
    found->hunger = found->maxHunger;
    const float starving = found->starvingDamagePerSecond;
    found->starvingDamagePerSecond = 150;
    Frames(frames);
    if (kit::Player* fed = player.Get()) {
        fed->hungerEnabled = false;
        fed->Eat(fed->maxHunger);
        fed->starvingDamagePerSecond = starving;
    }
}

void Explorer::PauseInput() {
    kit::PlayerInput* input = engine_.FindFirst<kit::PlayerInput>();
    if (!input) {
        Note("no pause input");
        return;
    }
    Note("pause input");
    input->Press(kit::PlayerInput::Button::Pause);
}

// The new state lasts until a later draw switches it back, so missions, ads and screens in between
// run with it.
void Explorer::ToggleNetwork() {
    const bool on = !engine_.App().IsNetworkReachable();
    engine_.App().SetNetworkReachable(on);
    Note(on ? "network on" : "network off");
}

void Explorer::AdReport() {
    adnet::NetworkHost* host = adnet::NetworkHost::Find();
    if (!host) {
        Note("no ad networks");
        return;
    }
    ++tally_.adReports;
    auto draw = [&](int count) { return engine_.Rng().Range(0, count); };
    // The reports come in no sensible order, such as a close before any load, and the game has to
    // bear that. Each is noted before it is sent, so that it appears in the failure report if it
    // breaks something. A case without an ad to report on leaves the switch by break and reaches
    // the note at the end, while the others return.
    switch (draw(6)) {
    case 0: {
        const auto ads = host->Primary().FullScreenAds();
        if (ads.empty()) break;
        const adnet::PrimaryFullScreenAd& ad =
            ads[static_cast<std::size_t>(draw(static_cast<int>(ads.size())))];
        const int report = draw(4);
        Note("primary interstitial report " + std::to_string(report));
        if (report == 0) ad.ReportLoaded();
        if (report == 1) ad.ReportFailedToLoad("explorer");
        if (report == 2) ad.ReportOpening();
        if (report == 3) ad.ReportClosed();
        return;
    }
    case 1: {
        const adnet::PrimaryRewardedVideo video = host->Primary().SharedRewardedVideo();
        const int report = draw(5);
        Note("primary rewarded report " + std::to_string(report));
        if (report == 0) video.ReportLoaded();
        if (report == 1) video.ReportFailedToLoad("explorer");
        if (report == 2) video.ReportStarted();
        if (report == 3) video.ReportRewarded(1, "explorer");
        if (report == 4) video.ReportClosed();
        return;
    }
    case 2: {
        const auto ads = host->Secondary().FullScreenAds();
        if (ads.empty()) break;
        const adnet::SecondaryFullScreenAd& ad =
            ads[static_cast<std::size_t>(draw(static_cast<int>(ads.size())))];
        const int report = draw(4);
        Note("secondary interstitial report " + std::to_string(report));
        if (report == 0) ad.ReportLoaded();
        if (report == 1) ad.ReportFailedWithError("explorer");
        if (report == 2) ad.ReportImpression();
        if (report == 3) ad.ReportClosed();
        return;
    }
    case 3: {
        const auto videos = host->Secondary().RewardedVideos();
        if (videos.empty()) break;
        const adnet::SecondaryRewardedVideo& video =
            videos[static_cast<std::size_t>(draw(static_cast<int>(videos.size())))];
        const int report = draw(6);
        Note("secondary rewarded report " + std::to_string(report));
        if (report == 0) video.ReportLoaded();
        if (report == 1) video.ReportFailedWithError("explorer");
        if (report == 2) video.ReportImpression();
        if (report == 3) video.ReportServerValidated();
        if (report == 4) video.ReportClosed();
        if (report == 5) video.ReportActivityDestroyed();
        return;
    }
    case 4: {
        const auto banners = host->Primary().Banners();
        if (banners.empty()) break;
        const adnet::PrimaryBannerView& banner =
            banners[static_cast<std::size_t>(draw(static_cast<int>(banners.size())))];
        const bool loaded = draw(2) == 0;
        Note(std::string("primary banner ") + (loaded ? "loaded" : "failed"));
        if (loaded) {
            banner.ReportLoaded();
        } else {
            banner.ReportFailedToLoad("explorer");
        }
        return;
    }
    default: {
        using Result = adnet::VideoNetwork::ShowResult;
        // The reports go to either of two placements, whether or not an ad was asked for there.
        const char* placement =
            draw(2) == 0 ? adnet::VideoNetwork::kDefaultPlacement : "rewardedVideo";
        const int report = draw(5);
        Note(std::string("video network report ") + std::to_string(report) + " for " + placement);
        adnet::VideoNetwork& video = host->Video();
        if (report == 0) video.ReportReady(placement);
        if (report == 1) video.ReportError("explorer");
        if (report == 2) video.ReportFinish(placement, Result::Finished);
        if (report == 3) video.ReportFinish(placement, Result::Skipped);
        if (report == 4) video.ReportFinish(placement, Result::Failed);
        return;
    }
    }
    Note("no ad of that kind to report on");
}

// ---- checking

// Follows the mission being played from frame to frame: a new scene's mission, its last kill,
// its result, the player's deaths and revives.
void Explorer::Watch() {
    GamePlayManager* manager = engine_.FindFirst<GamePlayManager>();
    // The second half catches a mission that ended with no new one following. The old manager is
    // then destroyed and no other is found, so both sides of the comparison are null and only
    // inMission_ tells that something was left.
    if (manager != manager_.Get() || (inMission_ && !manager_.Get())) {
        // Must come before the fields below are reset, since it judges the mission just left.
        if (inMission_ && missionWon_ && !missionPaid_)
            Fail("mission " + std::to_string(missionLevel_) +
                 " was won and left without its 75 coins");
        inMission_ = manager != nullptr;
        manager_ = manager;
        missionWon_ = missionPaid_ = yesSinceDeath_ = false;
        // Starts as true so that the player's first appearance in a mission is not taken for a
        // revive.
        playerWasActive_ = true;
        if (manager) {
            ++tally_.missions;
            if (GameController* game = GameController::Instance())
                missionLevel_ = game->GetGameData().CurrentLevel();
        }
    }
    if (!manager) return;
    // A manager with no enemies set is not a won mission, although 0 kills would reach a maximum
    // of 0.
    if (manager->maxEnemies > 0 && manager->enemyKillCount >= manager->maxEnemies)
        missionWon_ = true;

    const engine::SceneObject* resultLine = engine_.FindObject("ResultText");
    const auto* label = resultLine ? resultLine->Get<engine::TextLabel>() : nullptr;
    const std::string result = label ? label->text : std::string();
    // The text stays up for many frames, and missionPaid_ makes it count once. Winning mission 3
    // raises the expected highest to 4, and winning mission 1 again afterwards leaves it there.
    if (result == "Completed" && !missionPaid_) {
        if (!missionWon_) Fail("the result reads Completed for a mission not won");
        missionPaid_ = true;
        ++paidMissions_;
        ++tally_.completions;
        expectedHigh_ = std::max(expectedHigh_, missionLevel_ + 1);
    }
    // A player that is not found counts as dead here, so only one found alive contradicts the
    // text.
    if (result == "Failed" && PlayerRuns() == false) {
        if (const kit::Player* player = engine_.FindFirst<kit::Player>();
            player && !player->IsDead())
            Fail("a Failed result over a living player");
    }

    // A dead player may be missing from the search, and his return from one frame to the next is
    // what counts as a revive.
    const bool active = engine_.FindFirst<kit::Player>() != nullptr;
    if (active && !playerWasActive_) {
        if (!yesSinceDeath_ || rewards_->Count() <= rewardsAtYes_)
            Fail("the player was revived without a rewarded video's reward after Yes");
        ++tally_.revives;
        // Uses up the reward and the Yes, so another revive needs both again.
        rewardsAtYes_ = rewards_->Count();
        yesSinceDeath_ = false;
    }
    // A Yes from before the player went missing must not pay for the revive that follows.
    if (!active && playerWasActive_) yesSinceDeath_ = false;
    playerWasActive_ = active;
}

void Explorer::CheckLiveness() {
    bool wayOn = AdOnScreen() || PlayerRuns();
    if (const auto* loading = engine_.FindFirst<loading::LoadingScreen>();
        loading && loading->IsShowing())
        wayOn = true;
    // A change of scene counts as progress for this one frame, even if the new scene shows nothing
    // to tap yet.
    if (engine_.CurrentSceneName() != lastScene_) {
        lastScene_ = engine_.CurrentSceneName();
        wayOn = true;
    }
    for (const View* view : engine_.FindAll<View>())
        if (view->IsShown() && !view->IsClosing() && HasLiveButton(view->Object())) wayOn = true;
    // A mission that runs with nobody left to fight, and no end coming, is no way on.
    if (wayOn && PlayerRuns() && AliveEnemies() == 0 && !missionWon_ && !AdOnScreen()) {
        bool dialog = false;
        for (const View* view : engine_.FindAll<View>())
            dialog = dialog || view->IsShown();
        if (!dialog) wayOn = false;
    }
    // One frame with a way on sets the time back to zero, so only an unbroken stretch longer than
    // the limit fails.
    stuckSeconds_ = wayOn ? 0 : stuckSeconds_ + kFrameSeconds;
    if (stuckSeconds_ > kLivenessSeconds)
        Fail("no way on for " + std::to_string(static_cast<int>(kLivenessSeconds)) +
             " s: no button takes a tap, no mission runs, nothing loads");
}

// Called once after an action and its extra frame, so these rules are not applied to the frames
// inside an action.
void Explorer::Check() {
    CheckScreens();
    CheckCoins();
}

void Explorer::CheckScreens() {
    std::vector<std::string> screens, dialogs;
    for (const View* view : engine_.FindAll<View>()) {
        if (!view->IsShown()) continue;
        const std::string& name = view->Object().Name();
        // A dialog in its closing second takes no taps and is on its way out.
        if (IsScreen(name)) {
            screens.push_back(name);
        } else if (!view->IsClosing()) {
            dialogs.push_back(name);
        }
    }
    auto list = [](const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& n : names)
            text += (text.empty() ? "" : ", ") + n;
        return text;
    };
    if (screens.size() > 1) Fail("two screens shown at once: " + list(screens));
    // Sorted so that the allowed pair is recognised in whatever order the views were found.
    // GameOver and Revive may be open together, and two other dialogs may not.
    std::sort(dialogs.begin(), dialogs.end());
    const bool offerWithItsMessage = dialogs == std::vector<std::string>{"GameOver", "Revive"};
    if (dialogs.size() > 1 && !offerWithItsMessage)
        Fail("two dialogs shown at once: " + list(dialogs));
}

void Explorer::CheckCoins() {
    GameController* game = GameController::Instance();
    if (!game) return;
    for (std::size_t id = 0; id < content::kWeaponCatalog.size(); ++id) {
        // The set makes each weapon's price count once, when it is first seen unlocked. A weapon
        // unlocked from the start is counted too, so the sum holds only if its catalogue price is
        // zero.
        if (owned_.contains(static_cast<int>(id))) continue;
        if (!game->GetWeaponController().IsWeapon_Unlocked(static_cast<int>(id))) continue;
        owned_.insert(static_cast<int>(id));
        spent_ += content::kWeaponCatalog[id].price;
    }
    const int coins = game->GetCurrencyController().Coins();
    // Assumes the store began without coins. Three paid missions and 150 spent must leave 225 -
    // 150 = 75.
    const int counted = paidMissions_ * kMissionReward - spent_;
    if (coins != counted)
        Fail("coins " + std::to_string(coins) + " where the explorer counted 75 x " +
             std::to_string(paidMissions_) + " paid missions - " + std::to_string(spent_) +
             " spent = " + std::to_string(counted));
    GameData& data = game->GetGameData();
    if (data.HighLevel() != expectedHigh_)
        Fail("the highest mission is " + std::to_string(data.HighLevel()) + " where " +
             std::to_string(expectedHigh_) + " was earned");
    const int current = data.CurrentLevel();
    // Mission numbers start at 1, and the highest counts as open: with 4 earned, a stored 1 to 4
    // passes and 5 fails.
    if (current < 1 || current > data.HighLevel())
        Fail("the stored mission " + std::to_string(current) + " lies outside 1 to the highest " +
             std::to_string(data.HighLevel()));
}

void Explorer::CheckStore() {
    // The file can match the store in memory only after a flush. A store still dirty afterwards
    // means that the write failed, and that is reported first, before an outdated file could be
    // compared.
    engine_.Flush();
    if (engine_.Store().IsDirty()) Fail("the store could not be written to " + storeFile_.string());
    const std::string differences =
        StoreFileCheck::Differences(engine_.Store().Entries(), storeFile_);
    if (!differences.empty()) Fail("the stored file reloads otherwise:\n" + differences);
}
