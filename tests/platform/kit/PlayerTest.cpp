// The kit's player through its own operations: damage and the hook point after it, the kit's
// own death routine, the health display, hunger death sent as "Die" to the player's object, the
// pause input at time scale 0, and movement against the world's boxes.
#include "tests/platform/kit/KitWorld.h"

#include "platform/engine/AudioSource.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/TextLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::AudioSource;
using engine::Vector3;
using kit::Player;
using kit::PlayerInput;
using kit_testing::KitWorld;
using kit_testing::Near;

struct PlayerTest : ::testing::Test, KitWorld {
    PlayerParts p = MakePlayer();
    Player& player = *p.player;
    AudioSource& voice = p.object->Add<AudioSource>();
    engine::AudioClip hurt{"hurt", 0.3};
    engine::AudioClip death{"death", 1.0};

    PlayerTest() {
        Floor();
        player.voice = &voice;
        player.hurtSound = hurt;
        player.deathSound = death;
        t.Step(); // started
    }
    int OneShotsOf(const engine::AudioClip& clip) const {
        int count = 0;
        for (const auto& e : voice.History())
            if (e.kind == AudioSource::EventKind::OneShot && e.clip == clip.Name()) ++count;
        return count;
    }
};

// ---- damage and the hook point

TEST_F(PlayerTest, HookSeesTheHitPointsAfterTheHitAndItsEffects) {
    struct Seen {
        float hitPoints;
        int hurtSounds;
        float bar;
        engine::SceneObject* attacker;
        bool melee;
    };
    std::vector<Seen> seen;
    auto& bar = p.object->AddChild("Bar").Add<engine::ImageWidget>();
    player.healthBar = &bar;
    player.damageHook = [&](Player& hit) {
        seen.push_back({hit.hitPoints, OneShotsOf(hurt), bar.FillAmount(), hit.LastAttacker(),
                        hit.LastHitWasMelee()});
    };
    engine::SceneObject& enemy = t->CreateObject("Enemy");

    player.Damage(30, &enemy, true);
    player.Damage(25.5f);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[0].hitPoints, 70);
    EXPECT_EQ(seen[0].hurtSounds, 1);
    EXPECT_FLOAT_EQ(seen[0].bar, 0.70f);
    EXPECT_EQ(seen[0].attacker, &enemy);
    EXPECT_TRUE(seen[0].melee);
    EXPECT_FLOAT_EQ(seen[1].hitPoints, 44.5f);
    EXPECT_EQ(seen[1].hurtSounds, 2);
    EXPECT_EQ(seen[1].attacker, nullptr);
    EXPECT_FALSE(seen[1].melee);
}

// The flash tints the view at a hit and clears on game time; a full-strength flash would hide
// the fight for half a second at every hit.
TEST_F(PlayerTest, AHitTintsTheHurtFlashThenItClearsOverItsSeconds) {
    auto& flash = p.object->AddChild("Flash").Add<engine::ImageWidget>();
    flash.color = {0.8f, 0, 0, 0};
    player.hurtFlash = &flash;

    player.Damage(10);
    EXPECT_FLOAT_EQ(flash.color.a, player.hurtFlashOpacity);
    EXPECT_LT(flash.color.a, 0.5f);
    t.Advance(player.hurtFlashSeconds / 2);
    EXPECT_NEAR(flash.color.a, player.hurtFlashOpacity / 2, 0.02f);
    t.Advance(player.hurtFlashSeconds);
    EXPECT_FLOAT_EQ(flash.color.a, 0);
    EXPECT_FLOAT_EQ(flash.color.r, 0.8f) << "only the opacity changes";
}

// The flash lives outside the player (on the screen's overlay); a player hidden by a lethal hit
// stops fading it, so hiding clears it rather than leaving the screen tinted red.
TEST_F(PlayerTest, HidingThePlayerClearsTheHurtFlash) {
    auto& flash = t->CreateObject("Overlay").Add<engine::ImageWidget>();
    flash.color = {0.8f, 0, 0, 0};
    player.hurtFlash = &flash;
    player.damageHook = [](Player& hit) { hit.Object().SetActive(false); };
    player.Damage(200);
    EXPECT_FLOAT_EQ(flash.color.a, 0);
    t.Advance(1);
    EXPECT_FLOAT_EQ(flash.color.a, 0);
}

// After a revive the player stands where he fell, among the enemies: for a while no hit counts.
TEST_F(PlayerTest, AProtectedPlayerTakesNoDamageForItsSeconds) {
    player.reviveProtectionSeconds = 2;
    player.Protect();
    EXPECT_TRUE(player.IsProtected());
    player.Damage(40);
    EXPECT_EQ(player.hitPoints, 100);
    EXPECT_EQ(OneShotsOf(hurt), 0) << "no hit effects either";
    t.Advance(1.98);
    player.Damage(40);
    EXPECT_EQ(player.hitPoints, 100);
    t.Advance(0.04);
    EXPECT_FALSE(player.IsProtected());
    player.Damage(40);
    EXPECT_EQ(player.hitPoints, 60);
}

// A shot of the frame in which the pause came in used to land, and the player died under the
// pause menu with a second dialog over it.
TEST_F(PlayerTest, APausedPlayerTakesNoDamage) {
    player.paused = true;
    player.Damage(500);
    EXPECT_EQ(player.hitPoints, 100);
    player.paused = false;
    player.Damage(40);
    EXPECT_EQ(player.hitPoints, 60);
}

TEST_F(PlayerTest, ExactlyOneHitPointSurvivesAndEveryHitBelowOneIsIgnored) {
    struct Case {
        float before;
        float damage;
        bool hookRuns;
        float after;
        bool dead;
    };
    const Case cases[] = {
        {100, 99, true, 1, false},        // exactly 1 survives
        {100, 99.01f, true, 0.99f, true}, // just below 1 dies
        {1, 0.5f, true, 0.5f, true},      // at 1 the hit still counts
        {0.99f, 50, false, 0.99f, true},  // below 1: ignored
        {0, 10, false, 0, true},          {-5, 10, false, -5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " hit for " + std::to_string(c.damage));
        int hookRuns = 0;
        player.hitPoints = c.before;
        player.damageHook = [&](Player&) { ++hookRuns; };
        const int soundsBefore = OneShotsOf(hurt);

        player.Damage(c.damage);

        EXPECT_EQ(hookRuns, c.hookRuns ? 1 : 0);
        EXPECT_EQ(OneShotsOf(hurt) - soundsBefore, c.hookRuns ? 1 : 0);
        EXPECT_NEAR(player.hitPoints, c.after, 1e-4f);
        EXPECT_EQ(player.IsDead(), c.dead);
    }
}

TEST_F(PlayerTest, ALethalHitReachesTheHookOnceAndLaterHitsNever) {
    int hookRuns = 0;
    player.damageHook = [&](Player&) { ++hookRuns; };
    player.Damage(100);
    player.Damage(100); // same frame
    t.Step();
    player.Damage(5);
    EXPECT_EQ(hookRuns, 1);
    EXPECT_FLOAT_EQ(player.hitPoints, 0);
    EXPECT_FALSE(player.DeathRoutineStarted()); // the hook decides on its path
    EXPECT_EQ(OneShotsOf(death), 0);
}

TEST_F(PlayerTest, BadDamageIsLoggedAndChangesNothing) {
    int hookRuns = 0;
    player.damageHook = [&](Player&) { ++hookRuns; };
    for (float amount :
         {-5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(amount);
        t.Log().Clear();
        player.Damage(amount);
        EXPECT_FLOAT_EQ(player.hitPoints, 100);
        EXPECT_TRUE(t.Log().Contains("damage of"));
    }
    EXPECT_EQ(hookRuns, 0);
    EXPECT_EQ(OneShotsOf(hurt), 0);
}

// ---- the kit's own death routine

TEST_F(PlayerTest, WithoutAHookALethalHitRunsTheDeathRoutine) {
    auto& fade = p.object->AddChild("Fade").Add<engine::ImageWidget>();
    fade.color = fade.color.WithAlpha(0);
    player.screenFade = &fade;
    player.deathFadeSeconds = 1.0f;
    p.input->moveForward = 1;

    player.Damage(150);
    EXPECT_TRUE(player.DeathRoutineStarted());
    EXPECT_EQ(OneShotsOf(death), 1);
    const Vector3 fell = p.object->Position();

    t.Advance(0.5);
    EXPECT_NEAR(fade.color.a, 0.5f, 1e-3f);
    t.Step(24); // 0.98 s
    EXPECT_LT(fade.color.a, 1.0f);
    t.Step(); // 1.00 s
    EXPECT_FLOAT_EQ(fade.color.a, 1.0f);
    t.Advance(1);
    EXPECT_TRUE(Near(p.object->Position(), fell)); // movement stopped
    EXPECT_EQ(OneShotsOf(death), 1);               // once per death
}

TEST_F(PlayerTest, SetHealthShowsTheHitPointsAndAPlayerAliveAgainLosesTheFade) {
    auto& bar = p.object->AddChild("Bar").Add<engine::ImageWidget>();
    auto& text = p.object->AddChild("Text").Add<engine::TextLabel>();
    auto& fade = p.object->AddChild("Fade").Add<engine::ImageWidget>();
    player.healthBar = &bar;
    player.healthText = &text;
    player.screenFade = &fade;

    player.hitPoints = 37.5f;
    player.SetHealth();
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.375f);
    EXPECT_EQ(text.text, "37");

    player.Damage(40);
    EXPECT_EQ(text.text, "0");
    t.Advance(3);
    EXPECT_FLOAT_EQ(fade.color.a, 1.0f);

    player.hitPoints = 100; // a revive
    player.SetHealth();
    EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f);
    EXPECT_EQ(text.text, "100");
    EXPECT_FLOAT_EQ(fade.color.a, 0.0f);
    EXPECT_FALSE(player.DeathRoutineStarted());
    player.Damage(200); // the next death runs the routine again
    EXPECT_EQ(OneShotsOf(death), 2);
}

// ---- hunger

struct HungerTest : PlayerTest {
    HungerTest() {
        player.hungerEnabled = true;
        player.hunger = player.maxHunger;   // starving from the first frame
        player.starvingDamagePerSecond = 5; // 0.1 a frame
        player.hitPoints = 1.15f;
    }
};

TEST_F(HungerTest, SendsDieToItsOwnObjectWhenItDropsThePlayerBelowOne) {
    AddRecorder(*p.object, "relay");
    int hookRuns = 0;
    player.damageHook = [&](Player&) { ++hookRuns; };

    t.Step(); // 1.05
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(player.IsDead());
    t.Step(); // 0.95
    EXPECT_EQ(journal, (std::vector<std::string>{"relay:Die"}));
    t.Advance(1);
    EXPECT_EQ(journal.size(), 1u);               // once
    EXPECT_NEAR(player.hitPoints, 0.95f, 1e-4f); // and no more hunger damage
    EXPECT_EQ(hookRuns, 0);                      // not the damage path
    EXPECT_FALSE(player.DeathRoutineStarted());  // the receiver handles it
}

TEST_F(HungerTest, WithNobodyToAnswerDieTheKitsOwnDeathRuns) {
    t.Step(2);
    EXPECT_TRUE(t.Log().Contains("message 'Die' to 'Player' has no receiver"));
    EXPECT_TRUE(player.DeathRoutineStarted());
    EXPECT_EQ(OneShotsOf(death), 1);
}

TEST_F(HungerTest, GrowsOnlyOnGameTimeAndEatingHoldsItOff) {
    player.hunger = 0;
    player.hungerPerSecond = 10;
    t->Time().SetTimeScale(0);
    t.Advance(1);
    EXPECT_FLOAT_EQ(player.hunger, 0);
    t->Time().SetTimeScale(1);
    t.Advance(1);
    EXPECT_NEAR(player.hunger, 10, 1e-3f);
    player.Eat(25);
    EXPECT_FLOAT_EQ(player.hunger, 0);
    EXPECT_FLOAT_EQ(player.hitPoints, 1.15f); // never full, never starving
}

// ---- pause input

TEST_F(PlayerTest, PauseInputReachesTheHookInTheFrameItIsPressedEvenAtTimeScaleZero) {
    std::vector<std::uint64_t> frames;
    player.pauseHook = [&](Player&) { frames.push_back(t->Time().FrameCount()); };

    p.input->Press(PlayerInput::Button::Pause);
    t.Step();
    const std::uint64_t first = t->Time().FrameCount();
    t->Time().SetTimeScale(0);
    t.Step(3); // a press counts in one frame only
    p.input->Press(PlayerInput::Button::Pause);
    t.Step();

    EXPECT_EQ(frames, (std::vector<std::uint64_t>{first, first + 4}));
}

TEST_F(PlayerTest, PauseInputIsIgnoredWhilePausingDoesNotHideTheCursor) {
    int hookRuns = 0;
    player.pauseHook = [&](Player&) { ++hookRuns; };
    player.pausingHidesCursor = false;
    p.input->Press(PlayerInput::Button::Pause);
    t.Step();
    EXPECT_EQ(hookRuns, 0);
}

TEST_F(PlayerTest, WithoutAHookThePauseInputTogglesThePausedFlagAndTheTimeScale) {
    t->Time().SetTimeScale(0.5f);
    p.input->Press(PlayerInput::Button::Pause);
    t.Step();
    EXPECT_TRUE(player.paused);
    EXPECT_FALSE(player.CursorShown());
    EXPECT_EQ(t->Time().TimeScale(), 0.0f);

    p.input->Press(PlayerInput::Button::Pause);
    t.Step();
    EXPECT_FALSE(player.paused);
    EXPECT_TRUE(player.CursorShown());
    EXPECT_EQ(t->Time().TimeScale(), 0.5f);
}

// ---- movement

TEST_F(PlayerTest, WalksOnGameTimeAndStopsAtAWall) {
    Box("Wall", {0, 1, 3.5f}, {4, 2, 1}); // near face at z = 3
    p.input->moveForward = 1;             // 5 m/s
    t.Advance(0.2);
    EXPECT_TRUE(Near(p.object->Position(), {0, 0, 1.0f}));
    EXPECT_TRUE(player.IsGrounded());

    t->Time().SetTimeScale(0);
    t.Advance(0.5);
    EXPECT_TRUE(Near(p.object->Position(), {0, 0, 1.0f}));

    t->Time().SetTimeScale(1);
    t.Advance(1);
    EXPECT_TRUE(Near(p.object->Position(), {0, 0, 3 - player.bodySize.z / 2}));
}

TEST_F(PlayerTest, WalksWhereTheBodyFacesAndAPausedPlayerStandsStill) {
    p.object->SetRotation(engine::Quaternion::Euler(0, 90, 0)); // facing +x
    p.input->moveForward = 1;
    p.input->moveRight = 1; // cut to length 1
    t.Advance(0.2);
    const float side = 1.0f / std::sqrt(2.0f);
    EXPECT_TRUE(Near(p.object->Position(), {side, 0, -side}));

    player.paused = true;
    t.Advance(0.2);
    EXPECT_TRUE(Near(p.object->Position(), {side, 0, -side}));
}

TEST_F(PlayerTest, JumpsOnlyFromTheGroundAndLandsAgain) {
    p.input->Press(PlayerInput::Button::Jump);
    t.Step();
    EXPECT_GT(p.object->Position().y, 0.05f);
    EXPECT_FALSE(player.IsGrounded());
    const float rising = player.Velocity().y;
    p.input->Press(PlayerInput::Button::Jump); // in the air: no second jump
    t.Step();
    EXPECT_LT(player.Velocity().y, rising);

    t.Advance(2);
    EXPECT_NEAR(p.object->Position().y, 0, 1e-4f);
    EXPECT_TRUE(player.IsGrounded());
}

} // namespace

TEST_F(PlayerTest, AFootfallSoundsEachStrideWalkedOnTheGroundAndNeverStandingOrInTheAir) {
    const engine::AudioClip step{"footstep", 0.2};
    player.stepSound = step;
    player.stepMetres = 2;
    t.Advance(1);
    EXPECT_EQ(OneShotsOf(step), 0) << "standing";

    p.input->moveForward = 1; // 5 m/s: 10 m in 2 s
    t.Advance(2);
    EXPECT_EQ(OneShotsOf(step), 5);

    p.input->moveForward = 0;
    Box("Wall", {0, 1, 12}, {4, 2, 1});
    p.input->moveForward = 1; // walks into the wall: no stride there
    t.Advance(2);
    const int atTheWall = OneShotsOf(step);
    t.Advance(1);
    EXPECT_EQ(OneShotsOf(step), atTheWall);

    p.object->SetPosition({0, 30, 0}); // falling, legs moving
    p.input->moveForward = 0;
    p.input->moveRight = 1;
    t.Advance(1);
    ASSERT_FALSE(player.IsGrounded());
    EXPECT_EQ(OneShotsOf(step), atTheWall) << "in the air";
}
