// Weapons through the kit's own operations: fire rate and magazine with reload on game time,
// hitscan from the camera that strikes the nearest collider (an enemy, or the wall in front of
// it), the hit each enemy struck is given, and fire held through the player's input.
#include "tests/platform/kit/KitWorld.h"

#include "platform/engine/AudioSource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector3;
using kit::EnemyDamage;
using kit::PlayerInput;
using kit::Weapon;
using kit::WeaponStats;
using kit_testing::KitWorld;
using kit_testing::Near;

// Fires weapons at targets placed along +z and reads ammunition, hit points, the last impact and
// the hit each enemy keeps. The fixture makes the player, gives him this rifle and steps once so
// that slot 0 is in hand; the sound test builds its own worlds with the same stats. Game time
// moves only by steps of 0.02 s, so intervals and reloads are counted in whole frames. A step runs
// between placing a target and calling Fire() on it.
WeaponStats Rifle() {
    WeaponStats s;
    s.name = "Rifle";
    s.damage = 10;
    s.fireInterval = 0.1f; // five frames
    s.magazineSize = 3;
    s.reloadSeconds = 1;
    s.range = 50;
    s.bodyForce = 80;
    return s;
}

struct WeaponTest : ::testing::Test, KitWorld {
    // Declared before the rifle because members are initialised in this order and the rifle is
    // added to this player's inventory.
    PlayerParts p = MakePlayer();
    Weapon& rifle = AddWeapon(*p.inventory, Rifle());

    WeaponTest() {
        Floor();
        t.Step(); // the inventory starts with slot 0
    }
    EnemyDamage& Enemy(float z, std::string name = "Enemy") {
        return *MakeEnemy({0, 0, z}, 180, std::move(name)).Get<EnemyDamage>();
    }
};

TEST_F(WeaponTest, FiresAtMostOncePerIntervalOfGameTime) {
    ASSERT_TRUE(rifle.Fire());
    t.Step(4); // 0.08 s
    EXPECT_FALSE(rifle.Fire());
    t.Step(); // 0.10 s
    EXPECT_TRUE(rifle.Fire());
    t.Step(6); // 0.12 s
    EXPECT_TRUE(rifle.Fire());
    // The refused call at 0.08 s is not counted: the shots at 0, 0.10 and 0.22 s make three.
    EXPECT_EQ(rifle.ShotsFired(), 3);
}

TEST_F(WeaponTest, AnEmptyMagazineReloadsForItsReloadTime) {
    for (int shot = 0; shot < 3; ++shot) {
        ASSERT_TRUE(rifle.Fire()) << shot;
        t.Step(5);
    }
    EXPECT_EQ(rifle.AmmoInMagazine(), 0);
    EXPECT_FALSE(rifle.Fire()); // starts the reload
    EXPECT_TRUE(rifle.IsReloading());

    // Counted from the refused shot that began the reload. The attempt at 0.98 s must not start
    // the reload over, or it would not be done one frame later.
    t.Step(49); // 0.98 s
    EXPECT_FALSE(rifle.Fire());
    EXPECT_EQ(rifle.AmmoInMagazine(), 0);
    t.Step(); // 1.00 s
    EXPECT_FALSE(rifle.IsReloading());
    EXPECT_EQ(rifle.AmmoInMagazine(), 3);
    EXPECT_TRUE(rifle.Fire());
    EXPECT_EQ(rifle.AmmoInMagazine(), 2);
}

TEST_F(WeaponTest, ReloadsDrawOnTheSparesAndAKillGivesBackAMagazine) {
    rifle.stats.spareRounds = 4;
    // Fires until the magazine is empty, then reloads, looking at the progress half way. The
    // tolerance of 0.03 leaves room for one frame, which is 0.02 of a 1 s reload, and the waits
    // add up to 1.1 s, past its end.
    const auto emptyAndReload = [&] {
        while (rifle.AmmoInMagazine() > 0) {
            // On failure this leaves only the lambda, not the test, but it does end the loop,
            // which would otherwise never see the magazine empty.
            ASSERT_TRUE(rifle.Fire());
            t.Step(5);
        }
        rifle.Reload();
        t.Advance(0.5);
        EXPECT_NEAR(rifle.ReloadProgress(), 0.5f, 0.03f);
        t.Advance(0.6);
    };
    emptyAndReload();
    // Three of the four spares went in, leaving one, so the next reload can bring the magazine to
    // one round only.
    EXPECT_EQ(rifle.AmmoInMagazine(), 3);
    EXPECT_EQ(rifle.SpareRounds(), 1);
    emptyAndReload();
    EXPECT_EQ(rifle.AmmoInMagazine(), 1) << "only one spare was left";
    EXPECT_EQ(rifle.SpareRounds(), 0);
    ASSERT_TRUE(rifle.Fire());
    t.Step(5);
    EXPECT_FALSE(rifle.Reload()) << "nothing left to load";
    EXPECT_FALSE(rifle.Fire());

    // The fallen soldier's magazine: spares again, never past the four the rifle started with.
    EnemyDamage& enemy = Enemy(10);
    // Less than the rifle's 10 damage, so a single shot kills.
    enemy.hitPoints = 5;
    t.Step();
    rifle.TakeMagazineFromFallen();
    EXPECT_EQ(rifle.SpareRounds(), 3);
    rifle.TakeMagazineFromFallen();
    EXPECT_EQ(rifle.SpareRounds(), 4);
    // Moves three of the four spares into the magazine, leaving one. The kill then adds three,
    // which makes four again, and the magazine holds two because the gain goes to the spares and
    // not into the gun.
    ASSERT_TRUE(rifle.Reload());
    t.Advance(1.1);
    ASSERT_TRUE(rifle.Fire()); // kills the soldier in front
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_EQ(rifle.SpareRounds(), 4) << "one magazine back, capped at the start";
    EXPECT_EQ(rifle.AmmoInMagazine(), 2);
}

TEST_F(WeaponTest, ReloadIsRefusedWhenFullAndDroppedWhenTheWeaponIsPutAway) {
    EXPECT_FALSE(rifle.Reload()); // full
    ASSERT_TRUE(rifle.Fire());
    ASSERT_TRUE(rifle.Reload());
    EXPECT_FALSE(rifle.Reload()); // already running
    rifle.Object().SetActive(false);
    rifle.Object().SetActive(true);
    EXPECT_FALSE(rifle.IsReloading());
    // Twice the reload time: a reload that had only been hidden, or that resumed when the weapon
    // came back, would have filled the magazine to three by now.
    t.Advance(2);
    EXPECT_EQ(rifle.AmmoInMagazine(), 2);
}

TEST_F(WeaponTest, AShotStrikesTheNearestEnemyAndNotOneBehindIt) {
    EnemyDamage& near = Enemy(10, "Near");
    EnemyDamage& far = Enemy(20, "Far");
    t.Step();
    ASSERT_TRUE(rifle.Fire());
    EXPECT_FLOAT_EQ(near.hitPoints, 90);
    EXPECT_FLOAT_EQ(far.hitPoints, 100);
    ASSERT_TRUE(rifle.LastImpact());
    // The impact lies on the side facing the player, 0.3 m short of the enemy's position at 10, at
    // the height of the level shot.
    EXPECT_TRUE(Near(*rifle.LastImpact(), {0, 1.6f, 9.7f}));
}

TEST_F(WeaponTest, AShotDoesNotGoThroughAWallOrBeyondItsRange) {
    EnemyDamage& hidden = Enemy(10, "Hidden");
    EnemyDamage& distant = *MakeEnemy({3, 0, 60}, 180, "Distant").Get<EnemyDamage>();
    // Spans x from -1 to 1, so it covers the enemy at x 0 and leaves the line at x 3 open. Its
    // near face is at 5 - 0.1 = 4.9.
    Box("Wall", {0, 1, 5}, {2, 4, 0.2f});
    t.Step();
    ASSERT_TRUE(rifle.Fire());
    EXPECT_FLOAT_EQ(hidden.hitPoints, 100);
    ASSERT_TRUE(rifle.LastImpact());
    EXPECT_NEAR(rifle.LastImpact()->z, 4.9f, 1e-3f);

    p.object->SetPosition({3, 0, 0}); // clear line, 60 m away: beyond 50 m
    // Five frames let the fire interval pass, so the next shot is not refused for coming too soon.
    t.Step(5);
    ASSERT_TRUE(rifle.Fire());
    EXPECT_FLOAT_EQ(distant.hitPoints, 100);
    // A miss clears the impact; the point on the wall from the shot before must not remain.
    EXPECT_FALSE(rifle.LastImpact());
}

TEST_F(WeaponTest, TheEnemyIsGivenTheWholeHit) {
    struct Case {
        const char* what;
        WeaponStats stats;
        float z;
        float damage;
        bool melee;
    };
    WeaponStats knife;
    knife.name = "Knife";
    knife.damage = 35;
    // The knife has no magazine, yet Fire() must still succeed.
    knife.magazineSize = 0;
    knife.range = 2;
    knife.bodyForce = 40;
    knife.melee = true;
    WeaponStats shotgun = Rifle();
    shotgun.name = "Shotgun";
    shotgun.pellets = 8;
    // At 3 m a pellet 3 degrees off the axis lands about 0.16 m aside, so all eight strike the
    // enemy: 8 x 10 = 80 damage, given as one hit.
    shotgun.spreadDegrees = 3;
    const Case cases[] = {
        {"rifle", Rifle(), 10, 10, false},
        {"knife", knife, 1.2f, 35, true},
        {"shotgun, every pellet in one hit", shotgun, 3, 80, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Weapon& weapon = AddWeapon(*p.inventory, c.stats);
        // A weapon just added takes the last slot and has to be brought to hand before it fires.
        ASSERT_TRUE(p.inventory->ChangeWeapon(p.inventory->SlotCount() - 1));
        EnemyDamage& enemy = Enemy(c.z);
        t.Step();
        ASSERT_TRUE(weapon.Fire());

        EXPECT_EQ(enemy.HitsTaken(), 1);
        ASSERT_TRUE(enemy.LastHit());
        const kit::EnemyHit& hit = *enemy.LastHit();
        EXPECT_FLOAT_EQ(hit.damage, c.damage);
        // Spread may turn the direction by about 0.05 at 3 degrees, hence the wider tolerance for
        // pellets; a single ray must point straight ahead.
        EXPECT_TRUE(Near(hit.attackDirection, {0, 0, 1}, c.stats.pellets > 1 ? 0.1f : 1e-4f));
        EXPECT_TRUE(Near(hit.attackerPosition, p.object->Position()));
        EXPECT_EQ(hit.attacker.Get(), p.object);
        EXPECT_TRUE(hit.fromPlayer);
        EXPECT_FALSE(hit.explosion);
        EXPECT_EQ(hit.hitBodyPart, 0);
        EXPECT_FLOAT_EQ(hit.bodyForce, c.stats.bodyForce);
        EXPECT_EQ(hit.melee, c.melee);
        // Clears the line for the next case: the knife's enemy at 1.2 m would stand in front of
        // the shotgun's at 3 m.
        t->Destroy(enemy.Object());
        t.Step();
    }
}

TEST_F(WeaponTest, FireHeldShootsAtTheWeaponsRateWhileGameTimeRuns) {
    ASSERT_TRUE(p.inventory->ChangeWeapon(0));
    EnemyDamage& enemy = Enemy(10);
    // Large enough that no reload interrupts the count; with three rounds the rifle would stop
    // after the third shot.
    rifle.stats.magazineSize = 30;
    p.input->fireHeld = true;
    t.Step(25); // 0.5 s: frames 0, 5, 10, 15, 20 fire
    EXPECT_EQ(rifle.ShotsFired(), 5);
    EXPECT_FLOAT_EQ(enemy.hitPoints, 50);

    t->Time().SetTimeScale(0);
    // Frames go on but game time does not, so the interval never runs out although fire is still
    // held.
    t.Step(20);
    EXPECT_EQ(rifle.ShotsFired(), 5);

    t->Time().SetTimeScale(1);
    // Game time runs again here, so only the player's pause holds back the shots that 20 frames
    // would allow.
    p.object->Get<kit::Player>()->paused = true;
    t.Step(20);
    EXPECT_EQ(rifle.ShotsFired(), 5);

    // Both change before the next step, so no frame sees an unpaused player with fire held.
    p.object->Get<kit::Player>()->paused = false;
    p.input->fireHeld = false;
    t.Step(20);
    EXPECT_EQ(rifle.ShotsFired(), 5);
}

TEST_F(WeaponTest, TheReloadKeyReloadsTheWeaponInHand) {
    // Makes room in the magazine first, since a full one refuses to reload.
    ASSERT_TRUE(rifle.Fire());
    p.input->Press(PlayerInput::Button::Reload);
    t.Step();
    EXPECT_TRUE(rifle.IsReloading());
}

} // namespace

// What the hands' source plays for a shot: its report, then where it went: a man, or the wall.
TEST(WeaponSound, AShotSoundsItsReportAndWhereItLanded) {
    struct Case {
        const char* what;
        bool enemy, wall;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"into an enemy", true, false, {"report", "enemy hit"}},
        {"into a wall", false, true, {"report", "wall impact"}},
        {"into the air", false, false, {"report"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so the source's history holds the sounds of one shot and no
        // target is left from the case before.
        KitWorld w;
        w.Floor();
        KitWorld::PlayerParts q = w.MakePlayer();
        Weapon& gun = w.AddWeapon(*q.inventory, Rifle());
        auto& hands = q.inventory->Object().Add<engine::AudioSource>();
        gun.audio = hands;
        gun.fireSound = engine::AudioClip("report", 0.5);
        gun.hitSound = engine::AudioClip("enemy hit", 0.25);
        gun.impactSound = engine::AudioClip("wall impact", 0.3);
        if (c.enemy) w.MakeEnemy({0, 0, 10}, 180);
        if (c.wall) w.Box("Wall", {0, 1, 5}, {2, 4, 0.2f});
        w.t.Step();
        ASSERT_TRUE(gun.Fire());
        std::vector<std::string> heard;
        for (const auto& e : hands.History())
            if (e.kind == engine::AudioSource::EventKind::OneShot) heard.push_back(e.clip);
        // Compares the order too: the report has to come before the sound of the landing.
        EXPECT_EQ(heard, c.heard);
    }
}
