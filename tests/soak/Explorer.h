// The explorer: plays the game's real scenes as a careless player, one random action at a time
// from a seed, and checks after every action what must always hold: some way on within 15 s
// of game time, a completed mission paid exactly once, no revive without a video's reward, one
// screen and one dialog taking taps at a time, and a store file that reloads to what the game
// holds. It taps only what a finger could tap, and otherwise acts as the device, the kit or an ad
// network would; it writes no game state itself.
#pragma once

#include "platform/engine/ButtonWidget.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class GamePlayManager;
class LogTail;

class Explorer {
public:
    static constexpr double kFrameSeconds = 0.02;
    static constexpr double kLivenessSeconds = 15;
    static constexpr std::size_t kActionsReported = 30;

    struct Tally {
        int actions = 0;
        int taps = 0;
        int refusedTaps = 0; // a tap on a button shown as not taking taps
        int shots = 0;
        int knifeFromBehind = 0;
        int missions = 0;
        int completions = 0;
        int revives = 0;
        int adReports = 0;
        long long frames = 0;
    };
    struct Outcome {
        bool held = true;
        std::string failure; // the seed, what broke, the last actions and the state tree
        Tally tally;
    };

    // `storeFile`: the file behind the engine's store. The engine has the game's scenes
    // registered and its first scene loaded.
    Explorer(engine::Engine& engine, std::uint64_t seed, std::filesystem::path storeFile);

    Outcome Run(int actions);

    // Runs after each action, before the checks: tests break the game here to see a check
    // catch it.
    std::function<void(int action)> afterAction;

private:
    struct Broken {
        std::string what;
    };
    class RewardCount; // a log sink
    [[noreturn]] void Fail(const std::string& what) const;
    void Note(std::string text);

    // ---- frames and looking
    void Frame();
    void Frames(int count);
    bool AdOnScreen() const;
    std::vector<engine::ButtonWidget*> ShownButtons() const;
    bool PlayerRuns() const;
    int AliveEnemies() const;
    std::string StateTree() const;

    // ---- acting
    // The one place a tap is made: the same hit test a finger goes through.
    bool Tap(engine::ButtonWidget& button);
    void Act();
    void TapSomething();
    void Fire();
    void Hurt();
    void Starve();
    void PauseInput();
    void ToggleNetwork();
    void AdReport();

    // ---- checking
    void Watch();
    void Check();
    void CheckLiveness();
    void CheckScreens();
    void CheckMission();
    void CheckCoins();
    void CheckStore();

    engine::Engine& engine_;
    std::uint64_t seed_;
    std::filesystem::path storeFile_;
    Tally tally_;
    std::deque<std::string> recent_;
    int action_ = 0;

    // What the explorer counts itself, never reading it from what the game says it paid.
    int paidMissions_ = 0;
    int spent_ = 0;
    std::set<int> owned_;
    int expectedHigh_ = 1;

    // The mission scene being played, as the explorer saw it.
    engine::Ref<GamePlayManager> manager_;
    int missionLevel_ = 0;
    bool inMission_ = false;
    bool missionWon_ = false;  // its last enemy fell and was counted
    bool missionPaid_ = false; // its result read "Completed"
    bool playerWasActive_ = false;
    bool yesSinceDeath_ = false; // Yes was tapped on the offer of this death
    int rewardsSeen_ = 0;        // relayed completions so far
    int rewardsAtYes_ = 0;

    double stuckSeconds_ = 0;
    std::string lastScene_;

    // Sinks of the engine's log, which owns them.
    const LogTail* logTail_ = nullptr;
    const RewardCount* rewards_ = nullptr;
};
