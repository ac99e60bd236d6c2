// What the HUD reads from the kit as a player fights: the health number from the first frame,
// the weapon's name and rounds, the reload bar while a reload runs, and the crosshair opening
// with each shot and closing again.
#include "platform/kit/Crosshair.h"
#include "platform/kit/WeaponHud.h"
#include "tests/platform/kit/KitWorld.h"

#include <gtest/gtest.h>

namespace {

using kit::Weapon;
using kit::WeaponStats;
using kit_testing::KitWorld;

// The tests' figures rest on these: three shots empty the magazine, and 0.1 s between shots is
// five frames of 0.02 s.
WeaponStats Rifle() {
    WeaponStats s;
    s.name = "Rifle";
    s.fireInterval = 0.1f;
    s.magazineSize = 3;
    s.spareRounds = 6;
    s.reloadSeconds = 1;
    return s;
}

// Members are initialised in the order they are declared, after the KitWorld base. The knife
// therefore takes slot 0 and the rifle slot 1, and the numbers used below depend on that order.
struct HudReadOutTest : ::testing::Test, KitWorld {
    PlayerParts p = MakePlayer();
    Weapon& knife = AddWeapon(*p.inventory, [] {
        WeaponStats s;
        s.name = "Knife";
        s.magazineSize = 0;
        s.melee = true;
        return s;
    }());
    Weapon& rifle = AddWeapon(*p.inventory, Rifle());
    engine::SceneObject& hud = t->CreateObject("HUD");
    kit::WeaponHud& readOut = hud.Add<kit::WeaponHud>();
    engine::TextLabel& name = hud.AddChild("Name").Add<engine::TextLabel>();
    engine::TextLabel& ammo = hud.AddChild("Ammo").Add<engine::TextLabel>();
    engine::SceneObject& indicator = hud.AddChild("Reload");
    engine::ImageWidget& bar = indicator.Add<engine::ImageWidget>();
    engine::TextLabel& health = hud.AddChild("Health").Add<engine::TextLabel>();

    HudReadOutTest() {
        readOut.inventory = *p.inventory;
        readOut.weaponName = name;
        readOut.ammoText = ammo;
        readOut.reloadIndicator = indicator;
        readOut.reloadBar = bar;
        p.player->healthText = health;
        // Slot 1 is the rifle. This and the links above are set before the first frame, so that
        // frame already shows them.
        p.inventory->firstWeapon = 1;
        t.Step();
    }
};

TEST_F(HudReadOutTest, NameRoundsAndReloadFollowTheWeaponInHand) {
    EXPECT_EQ(health.text, "100") << "before any hit";
    EXPECT_EQ(name.text, "Rifle");
    EXPECT_EQ(ammo.text, "3 / 6");
    EXPECT_FALSE(indicator.ActiveSelf());

    // One shot leaves 2 of 3, so the reload needs one round and the spares go from 6 to 5.
    ASSERT_TRUE(rifle.Fire());
    ASSERT_TRUE(rifle.Reload());
    t.Advance(0.5);
    EXPECT_TRUE(indicator.ActiveSelf()) << "reloading";
    // One frame is 0.02 of the one-second reload, so the tolerance allows for a frame either way.
    EXPECT_NEAR(bar.FillAmount(), 0.5f, 0.03f);
    EXPECT_EQ(ammo.text, "2 / 6") << "the spares are taken when the reload ends";
    // Brings the total to 1.1 s, past the end of the reload.
    t.Advance(0.6);
    EXPECT_FALSE(indicator.ActiveSelf());
    EXPECT_EQ(ammo.text, "3 / 5");

    ASSERT_TRUE(p.inventory->ChangeWeapon(0));
    // The labels are read after a frame, since the read-out has to run to show the new weapon.
    t.Step();
    EXPECT_EQ(name.text, "Knife");
    EXPECT_EQ(ammo.text, "--") << "a blade never runs dry";
}

TEST_F(HudReadOutTest, TheCrosshairOpensWithEachShotAndSettles) {
    auto& crosshair = hud.AddChild("Crosshair").Add<kit::Crosshair>();
    crosshair.inventory = *p.inventory;
    // By reference, so that the assignment fills the crosshair's own slots.
    for (auto& arm : crosshair.arms)
        arm = hud.AddChild("Arm").Add<engine::ImageWidget>();
    t.Step();
    const auto rightArmStart = [&] { return crosshair.arms[1]->rect.offsetMin.x; };
    EXPECT_FLOAT_EQ(rightArmStart(), crosshair.gap);

    float last = crosshair.Opening();
    // Three shots use up the magazine exactly. Each round lasts 1 + 4 = 5 frames, or 0.1 s, which
    // is the fire interval, so the next Fire is accepted.
    for (int shot = 0; shot < 3; ++shot) {
        ASSERT_TRUE(rifle.Fire());
        t.Step();
        EXPECT_GT(crosshair.Opening(), last) << "shot " << shot;
        // Taken before the four closing frames, so each shot must open wider than the previous
        // peak, not merely wider than where it had closed to.
        last = crosshair.Opening();
        t.Step(4);
    }
    EXPECT_FLOAT_EQ(rightArmStart(), crosshair.gap + crosshair.Opening());
    EXPECT_FLOAT_EQ(crosshair.arms[0]->rect.offsetMax.x, -rightArmStart()) << "left mirrors right";
    // The extra 0.05 s keeps rounding to whole frames from ending the wait early.
    t.Advance(crosshair.settleSeconds + 0.05);
    EXPECT_FLOAT_EQ(crosshair.Opening(), 0) << "back at rest";
}

} // namespace
