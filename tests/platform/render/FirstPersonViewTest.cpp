// What the player's eyes add, read from the kit without a display: the held weapon's model by
// slot, the muzzle flash and hit marker after a shot, the red edge after a hit, each at its
// time boundaries; and which health bars float in the world instead of the canvas.
#include "platform/render/FirstPersonView.h"
#include "platform/render/FloatingBars.h"
#include "platform/render/UiLayout.h"
#include "platform/render/WeaponModel.h"
#include "tests/platform/render/ShooterWorld.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using render::FirstPersonView;
using render::FloatingBars;
using render::WeaponModel;
using render_testing::ShooterWorld;

// Reads the first-person view from a ShooterWorld and checks it as plain values: model parts,
// flags, hold position, edge strength and overlay panels. The tests change the kit's state by
// holding a slot, firing, reloading or taking damage, move time on with Advance, then call View()
// again to see the result. The last test reads the floating bars and the canvas layout from the
// same world, since a bar hung on its enemy must appear in the first and not in the second.
bool SameParts(const std::vector<WeaponModel::Part>& a, const std::vector<WeaponModel::Part>& b) {
    // Passing both end iterators makes lists of different lengths unequal, so a model with extra
    // parts never matches by its first few.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& p, const auto& q) {
        return p.kind == q.kind && p.centre == q.centre && p.size == q.size;
    });
}

class FirstPersonViewTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the first step already has the shooter world
    // in it.
    FirstPersonViewTest() { t.Step(); }
    // Takes a new reading on each call. A view kept in a variable is used only for checks on one
    // moment.
    FirstPersonView View() { return FirstPersonView::Read(t.Engine()); }

    testing_support::TestEngine t;
    // Must stay below t, whose engine it is built from; it is also destroyed first, while that
    // engine still exists.
    ShooterWorld world{t.Engine()};
};

TEST_F(FirstPersonViewTest, TheModelInHandIsTheCurrentSlotsAndEachSlotLooksItsOwn) {
    for (int slot = 0; slot < kit::StandardArsenal::kSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        world.Hold(slot);
        const FirstPersonView view = View();
        EXPECT_EQ(view.WeaponSlot(), slot);
        EXPECT_TRUE(SameParts(view.Parts(), WeaponModel::Parts(slot)));
        // Comparing with the lower slots alone is enough to cover each pair once.
        for (int other = 0; other < slot; ++other)
            EXPECT_FALSE(SameParts(WeaponModel::Parts(slot), WeaponModel::Parts(other))) << other;
    }
    EXPECT_EQ(View().HoldPosition(), FirstPersonView::kHold) << "at rest";

    world.body->SetActive(false); // the dead player's object, as the game hides it
    EXPECT_EQ(View().WeaponSlot(), FirstPersonView::kNoWeapon);
    EXPECT_TRUE(View().Parts().empty());
}

TEST_F(FirstPersonViewTest, TheMuzzleFlashesForItsLengthAfterEachShotAndTheMarkerOnlyForAHit) {
    kit::EnemyDamage& enemy = world.AddEnemy(t.Engine(), {0, 0, 10});
    t.Step();
    kit::Weapon& sniper = world.Hold(4); // no spread: every shot goes where the camera looks
    EXPECT_FALSE(View().MuzzleFlash()) << "no shot yet";

    ASSERT_TRUE(sniper.Fire());
    ASSERT_EQ(enemy.HitsTaken(), 1);
    // The bare model's part count is the baseline: the flash adds two parts to it and nothing else
    // may.
    const std::size_t modelParts = WeaponModel::Parts(4).size();
    // The samples close in on both ends: the flash stops between 0.04 and 0.06 s, and the marker
    // is still there at 0.18 s but gone at 0.20 s.
    const struct {
        double after; // seconds after the shot
        bool flash, marker;
    } times[] = {{0, true, true},     {0.04, true, true},   {0.06, false, true},
                 {0.18, false, true}, {0.20, false, false}, {0.22, false, false}};
    double stepped = 0;
    for (const auto& c : times) {
        SCOPED_TRACE(c.after);
        // Advance takes a duration while the table holds times since the shot, so only the
        // difference is stepped: going from 0.04 to 0.06 advances 0.02 s.
        t.Advance(c.after - stepped);
        stepped = c.after;
        const FirstPersonView view = View();
        EXPECT_EQ(view.MuzzleFlash(), c.flash);
        EXPECT_EQ(view.HitMarker(), c.marker);
        EXPECT_EQ(view.Parts().size(), modelParts + (c.flash ? 2 : 0)) << "the flash's parts";
        EXPECT_FLOAT_EQ(view.HoldPosition().z,
                        FirstPersonView::kHold.z - (c.flash ? FirstPersonView::kRecoil : 0))
            << "kicked back while it flashes";
    }

    world.body->SetRotation(engine::Quaternion::Euler(0, 180, 0)); // away from the enemy
    // The wait also outlasts the first shot's marker, gone by 0.20 s, so a marker seen below could
    // come only from the second shot.
    t.Advance(2); // the sniper rifle's next round is ready
    ASSERT_TRUE(sniper.Fire());
    EXPECT_EQ(enemy.HitsTaken(), 1);
    EXPECT_TRUE(View().MuzzleFlash());
    EXPECT_FALSE(View().HitMarker()) << "a miss flashes but marks nothing";
}

TEST_F(FirstPersonViewTest, TheRedEdgeFadesOverItsLengthAfterAHitAndStandsStillWhilePaused) {
    EXPECT_EQ(View().HurtEdge(), 0);
    world.player->Damage(0);
    EXPECT_EQ(View().HurtEdge(), 0) << "a hit that takes nothing";
    world.player->Damage(5);
    EXPECT_FLOAT_EQ(View().HurtEdge(), 1);
    t.Advance(0.3);
    EXPECT_NEAR(View().HurtEdge(), 0.5f, 1e-4);
    t->Time().SetTimeScale(0);
    t.Advance(1);
    EXPECT_NEAR(View().HurtEdge(), 0.5f, 1e-4) << "game time stands still";
    t->Time().SetTimeScale(1);
    // Game time since the hit is now 0.3 + 0.28 = 0.58 s, as the paused second adds nothing, and a
    // trace of red is left. The last 0.02 s brings it to 0.60 s, where the strength must be
    // exactly zero.
    t.Advance(0.28);
    EXPECT_GT(View().HurtEdge(), 0);
    t.Advance(0.02);
    EXPECT_EQ(View().HurtEdge(), 0) << "gone at its length";
}

TEST_F(FirstPersonViewTest, TheEdgeHugsTheFourSidesAndTheMarkerSurroundsTheCrosshair) {
    const engine::Vector2 size{1280, 720};
    kit::EnemyDamage& enemy = world.AddEnemy(t.Engine(), {0, 0, 10});
    t.Step();
    world.player->Damage(5);
    ASSERT_TRUE(world.Hold(4).Fire());
    ASSERT_EQ(enemy.HitsTaken(), 1);
    int edge = 0, marker = 0;
    for (const render::OverlayLayer::Panel& p : View().Panels(size)) {
        // Panels carry no kind, so they are told apart by place: one that touches a side of the
        // canvas belongs to the red edge, and the rest are taken as the hit marker.
        const bool onASide =
            p.rect.x0 == 0 || p.rect.y0 == 0 || p.rect.x1 == size.x || p.rect.y1 == size.y;
        if (onASide) {
            ++edge;
            // A band may run the whole length of its side, so only one of its two measures has to
            // be within the depth. The small margin allows for float rounding.
            EXPECT_TRUE(p.rect.Width() <= FirstPersonView::kEdgeDepth + 1e-3f ||
                        p.rect.Height() <= FirstPersonView::kEdgeDepth + 1e-3f)
                << "a band, not a cover";
            EXPECT_GT(p.color.r, 0.5f);
            continue;
        }
        ++marker;
        const engine::Vector2 c = p.rect.Centre();
        // Adds the sideways and upward offsets: a piece centred at (655, 375) would score 15 + 15
        // = 30 and pass.
        EXPECT_LT(std::abs(c.x - 640) + std::abs(c.y - 360), 40) << "beside the centre";
        EXPECT_FALSE(p.rect.Contains({640, 360})) << "the crosshair itself stays clear";
    }
    EXPECT_EQ(edge, 12) << "three bands on each side";
    EXPECT_EQ(marker, 4);
    // One wait clears both kinds of panel, because the marker runs out before the edge does.
    t.Advance(FirstPersonView::kHurtEdgeSeconds);
    EXPECT_TRUE(View().Panels(size).empty());
}

TEST_F(FirstPersonViewTest, AReloadLowersTheWeapon) {
    kit::Weapon& rifle = world.Hold(3);
    ASSERT_TRUE(rifle.Fire());
    t.Advance(0.2);
    ASSERT_TRUE(rifle.Reload());
    EXPECT_TRUE(View().Reloading());
    EXPECT_FLOAT_EQ(View().HoldPosition().y,
                    FirstPersonView::kHold.y - FirstPersonView::kReloadDrop);
    // The wait comes from the rifle's own stats, so the test still fits if its reload time is
    // changed.
    t.Advance(rifle.stats.reloadSeconds);
    EXPECT_FALSE(View().Reloading());
    EXPECT_FLOAT_EQ(View().HoldPosition().y, FirstPersonView::kHold.y);
}

TEST_F(FirstPersonViewTest, OnlyBarsHungOnTheirEnemyFloatAndTheCanvasLeavesThemOut) {
    kit::EnemyDamage& floating = world.AddEnemy(t.Engine(), {2, 0, 10});
    kit::EnemyDamage& hidden = world.AddEnemy(t.Engine(), {-2, 0, 10});
    kit::EnemyDamage& onTheHud = world.AddEnemy(t.Engine(), {0, 0, 12});
    // This enemy's bar is a HUD widget: its own image is left where it hangs, unused.
    engine::SceneObject& hud = t->CreateObject("HUD");
    auto& hudBar = hud.Add<engine::ImageWidget>();
    onTheHud.EnemyHealthBar = hudBar;
    floating.EnemyHealthBar->SetFillAmount(0.46f);
    t.Step();
    hidden.Object().SetActive(false);

    const std::vector<FloatingBars::Bar> shown = FloatingBars::Shown(t.Engine());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].image, floating.EnemyHealthBar.Get());
    EXPECT_EQ(shown[0].position, (engine::Vector3{2, ShooterWorld::kBarHeight, 10}));
    EXPECT_FLOAT_EQ(shown[0].fill, 0.46f);
    // Images counts the bars of hidden enemies while Shown leaves them out, so the same world
    // gives two here and one above.
    EXPECT_EQ(FloatingBars::Images(t.Engine()).size(), 2u) << "hidden ones too, not the HUD's";

    render::UiLayout layout;
    layout.Build(t.Engine(), {1280, 720});
    EXPECT_EQ(layout.Find(*floating.EnemyHealthBar), nullptr) << "drawn in the world";
    EXPECT_NE(layout.Find(hudBar), nullptr) << "a HUD bar stays on the canvas";
    // While its enemy was hidden this bar would be absent from the canvas anyway. Showing the
    // enemy and building again proves that it is left out for floating.
    hidden.Object().SetActive(true);
    layout.Build(t.Engine(), {1280, 720});
    EXPECT_EQ(layout.Find(*hidden.EnemyHealthBar), nullptr);
}

} // namespace
