// The soak bot: plays the game's real scenes headless for many missions, every choice drawn
// from the engine's seeded random source, and after each mission checks what must always hold:
// the coins against its own count, the mission numbers, the chosen weapon owned, the stored
// file. It acts only as a player or the device would (buttons, the kit's input and damage, ad
// network reports, reachability) and writes no game state itself.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class GamePlayManager;

class SoakBot {
public:
    static constexpr double kFrameSeconds = 0.02;

    struct Tally {
        int missions = 0;
        int completions = 0;
        int failures = 0;
        int abandoned = 0; // left from the pause menu before a result
        int purchases = 0;
        int refusedPurchases = 0; // Buy tried without the coins, and refused
        int coinsSpent = 0;
        int deaths = 0;
        int revived = 0;
        int pauses = 0;
        int highestMission = 1; // as the bot counted it
        long long frames = 0;
    };
    struct Outcome {
        bool held = true;
        // When a check broke: the mission, the seed, what broke and the choices made.
        std::string failure;
        Tally tally;
        // One line of choices per mission played, in order.
        std::vector<std::string> journal;
    };

    // `storeFile`: the file behind the engine's store, read back after every mission. The
    // engine has the game's scenes registered and its first scene loaded.
    SoakBot(engine::Engine& engine, std::uint64_t seed, std::filesystem::path storeFile);

    Outcome Run(int missions);

    // Runs after each mission's result, before its checks: tests break the game's state here
    // to see the checks catch it.
    std::function<void(int mission)> afterMission;

private:
    enum class Route { Menu, Restart, Next };
    struct Broken {
        std::string what;
    };

    [[noreturn]] void Fail(const std::string& what) const;
    void Note(std::string_view choice);

    // ---- frames and looking
    void Frame();
    void Wait(double seconds);
    void WaitFor(const std::function<bool()>& done, double seconds, std::string_view what);
    bool Shown(std::string_view view) const;
    // The result line of the game-over view; empty until the result is shown.
    std::string ResultText() const;
    bool PlayerActive() const;
    int AliveEnemies() const;
    std::string Describe() const;
    int Pick(int count);
    bool Chance(double p);

    // ---- acting
    bool TryPress(std::string_view handler, std::string_view dialog = {});
    void Press(std::string_view handler, std::string_view dialog = {});
    bool TryPressArgument(std::string_view handler, int argument);
    bool TryPressLevel(int mission);
    bool AdCovers() const;
    // Waits for a full-screen ad to end by itself, or ends it as a player or the network would.
    void ClearCover();

    // ---- the game
    void MenuToMission();
    void ChooseLevel();
    void Shop();
    Route PlayMission();
    void StartChecks();
    void KillSome();
    // The kit's pause input, as the player's pause key.
    void PauseNow();
    // The route when the player left the mission from the pause menu.
    std::optional<Route> HandlePause();
    void HandleRevive();
    Route AfterResult(const std::string& result);
    void CheckInvariants();

    engine::Engine& engine_;
    std::uint64_t seed_;
    std::filesystem::path storeFile_;
    Tally tally_;
    std::vector<std::string> journal_;
    int mission_ = 0;

    // The bot's own count of what the game must show.
    int completions_ = 0;
    int spent_ = 0;
    int expectedHigh_ = 1;
    int expectedLevel_ = 1;
    int missionLevel_ = 0;   // the mission being played
    int missionHigh_ = 0;    // the highest mission when it began
    std::set<int> owned_{0}; // weapon 0 is owned once the shop has been shown
    int currentWeapon_ = 0;
    std::optional<std::string> expectedResult_; // once a result has been asked for
    bool retryTapped_ = false;
    engine::Ref<GamePlayManager> lastManager_;
};
