// The player's view drawn in a real window: the weapon in hand at the lower right, its own shape
// for each slot, the muzzle flash after a shot, the hit marker and red edge, and the enemies'
// health bars over them, facing the camera and filled from their left. Skipped without a display.
#include "platform/render/FirstPersonView.h"
#include "tests/platform/render/FrontEndFixture.h"
#include "tests/platform/render/ShooterWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using engine::Vector2;
using render::Image;
using render_testing::Distance;
using render_testing::ShooterWorld;

class FirstPersonDrawingTest : public render_testing::FrontEndFixture {
protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        if (IsSkipped()) return;
        world.emplace(t.Engine());
        Frame();
    }

    // Canvas points over a rectangle, every `step` units, that pass the test.
    int Count(const Image& frame, render::UiLayout::Rect r,
              const std::function<bool(Image::Rgba)>& pass, float step = 4) {
        int n = 0;
        for (float y = r.y0 + step / 2; y < r.y1; y += step) // cell centres: inside the frame
            for (float x = r.x0 + step / 2; x < r.x1; x += step)
                n += pass(At(frame, {x, y})) ? 1 : 0;
        return n;
    }
    int Differ(const Image& a, const Image& b, render::UiLayout::Rect r) {
        int n = 0;
        for (float y = r.y0 + 2; y < r.y1; y += 4)
            for (float x = r.x0 + 2; x < r.x1; x += 4)
                n += Distance(At(a, {x, y}), At(b, {x, y})) > 30 ? 1 : 0;
        return n;
    }

    static constexpr render::UiLayout::Rect kLowerRight{800, 0, 1280, 330};
    std::optional<ShooterWorld> world;
};

TEST_F(FirstPersonDrawingTest, TheWeaponInHandIsDrawnLowerRightInItsOwnShapePerSlot) {
    world->inventory->Object().SetActive(false);
    const Image empty = Drawn();
    world->inventory->Object().SetActive(true);
    std::vector<Image> slots;
    for (int slot = 0; slot < kit::StandardArsenal::kSlotCount; ++slot) {
        world->Hold(slot);
        slots.push_back(Drawn());
        EXPECT_GT(Differ(slots.back(), empty, kLowerRight), 40) << "slot " << slot << " drawn";
        EXPECT_EQ(Differ(slots.back(), empty, {0, 0, 560, 720}), 0)
            << "slot " << slot << ": the left part of the view stays clear";
        for (int other = 0; other < slot; ++other)
            EXPECT_GT(Differ(slots.back(), slots[static_cast<std::size_t>(other)], kLowerRight), 20)
                << "slot " << slot << " against " << other;
    }
}

TEST_F(FirstPersonDrawingTest, AShotFlashesAtTheMuzzleAndAHitMarksTheCrosshair) {
    const auto glare = [](Image::Rgba p) { return p.r > 230 && p.g > 140 && p.b < 200; };
    const auto white = [](Image::Rgba p) { return p.r > 220 && p.g > 220 && p.b > 220; };
    const render::UiLayout::Rect nearCentre{600, 320, 680, 400};
    world->AddEnemy(t.Engine(), {0, 0, 8});
    kit::Weapon& sniper = world->Hold(4);
    const Image before = Drawn();
    EXPECT_EQ(Count(before, {0, 0, 1280, 720}, glare), 0);
    ASSERT_TRUE(sniper.Fire());
    const Image shot = Drawn();
    EXPECT_GT(Count(shot, {640, 0, 1280, 360}, glare, 2), 3) << "the muzzle flash";
    EXPECT_GT(Count(shot, nearCentre, white, 2), Count(before, nearCentre, white, 2) + 3)
        << "the hit marker";
    t.Advance(render::FirstPersonView::kHitMarkerSeconds);
    const Image later = Drawn();
    EXPECT_EQ(Count(later, {0, 0, 1280, 720}, glare), 0) << "the flash is brief";
    EXPECT_EQ(Count(later, nearCentre, white, 2), Count(before, nearCentre, white, 2));
}

TEST_F(FirstPersonDrawingTest, BeingHurtReddensTheEdgesAndLeavesTheMiddle) {
    world->inventory->Object().SetActive(false);
    const Image before = Drawn();
    world->player->Damage(10);
    const Image hurt = Drawn();
    for (const Vector2 edge :
         {Vector2{4, 360}, Vector2{1276, 360}, Vector2{640, 4}, Vector2{640, 716}}) {
        const Image::Rgba p = At(hurt, edge);
        const Image::Rgba q = At(before, edge);
        EXPECT_GT(p.r - p.b, q.r - q.b + 60) << edge.x << ", " << edge.y;
    }
    EXPECT_EQ(Distance(At(hurt, {640, 360}), At(before, {640, 360})), 0) << "the middle stays";
    t.Advance(render::FirstPersonView::kHurtEdgeSeconds);
    EXPECT_EQ(Distance(At(Drawn(), {4, 360}), At(before, {4, 360})), 0) << "and fades";
}

TEST_F(FirstPersonDrawingTest, AnEnemysBarFloatsOverItFacingTheCameraFilledFromItsLeft) {
    world->inventory->Object().SetActive(false);
    // Whichever way the player faces, the enemy 3 m ahead shows its bar square on: the
    // fill at the left half, the dark back at the right half, above the enemy's body.
    for (const float yaw : {0.0f, 40.0f, -120.0f}) {
        SCOPED_TRACE(yaw);
        const engine::Quaternion turn = engine::Quaternion::Euler(0, yaw, 0);
        world->body->SetRotation(turn);
        kit::EnemyDamage& enemy = world->AddEnemy(t.Engine(), turn.Rotate({0, 0, 3}));
        enemy.EnemyHealthBar->SetFillAmount(0.5f);
        const Image frame = Drawn();
        // 0.6 m above the eye at 3 m is 485 canvas units up; the bar is 166 units wide.
        const Image::Rgba fill = At(frame, {600, 485});
        const Image::Rgba back = At(frame, {680, 485});
        EXPECT_TRUE(render_testing::IsRed(fill)) << +fill.r << " " << +fill.g << " " << +fill.b;
        EXPECT_LT(back.r + back.g + back.b, 90) << "the dark back";
        EXPECT_FALSE(render_testing::IsRed(At(frame, {640, 430}))) << "a gap over the body";
        t->Destroy(enemy.Object());
    }
}

} // namespace
