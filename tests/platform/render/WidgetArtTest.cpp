// The shapes widgets are drawn with, checked where a person would look: the map shows the wall
// and the live enemy where they stand, the player's arrow along his view, and nothing of the
// floor, the dead or what lies outside its square; the padlock stays inside its image and the
// shop's turning weapons on their round stand.
#include "platform/render/WidgetArt.h"
#include "platform/engine/ImageWidget.h"
#include "platform/kit/MiniMap.h"
#include "platform/render/MapPicture.h"
#include "platform/render/Polygon.h"
#include "platform/render/SpriteArt.h"
#include "tests/platform/render/ShooterWorld.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using render::MapPicture;
using render::Polygon;
using render::SpriteArt;
using render::UiLayout;
using render_testing::ShooterWorld;

// Paints the minimap, the sprites and the canvas widgets into lists of coloured polygons and
// examines their corners, so no pixels are needed. The helpers answer three questions about such a
// list: whether a polygon keeps inside a rectangle, where its middle lies, and which polygons have
// a given colour. The map test finds walls, enemies and the player by colour alone, so it relies
// on those colours being distinct within the picture.
bool Inside(const Polygon& p, const UiLayout::Rect& r, float slack = 1e-3f) {
    // Testing the corners is enough: a rectangle is convex, so straight edges between inside
    // points stay inside. The slack allows for float rounding.
    for (const engine::Vector2 v : p.points)
        if (v.x < r.x0 - slack || v.x > r.x1 + slack || v.y < r.y0 - slack || v.y > r.y1 + slack)
            return false;
    return true;
}

// The plain average of the corners, which for a rectangle is its centre. It is not weighted by
// area, so uneven shapes would give a shifted point.
engine::Vector2 Middle(const Polygon& p) {
    engine::Vector2 m;
    for (const engine::Vector2 v : p.points)
        m = {m.x + v.x / static_cast<float>(p.points.size()),
             m.y + v.y / static_cast<float>(p.points.size())};
    return m;
}

// The pointers refer into the given vector, which must outlive them and stay unchanged. Colours
// must match exactly.
std::vector<const Polygon*> OfColour(const std::vector<Polygon>& all, engine::Color c) {
    std::vector<const Polygon*> found;
    for (const Polygon& p : all)
        if (p.color == c) found.push_back(&p);
    return found;
}

// Shape and collider get the same size, so what is seen and what is solid agree. The position is
// the box's centre: the floor, 1 m thick at y -0.5, has its top at 0.
void Solid(engine::Engine& world, const char* name, engine::Vector3 at, engine::Vector3 size) {
    engine::SceneObject& o = world.CreateObject(name);
    o.SetPosition(at);
    o.Add<engine::Shape>(engine::Primitive::Box, size, engine::Color{0.5f, 0.5f, 0.5f, 1});
    o.Add<engine::BoxCollider>().size = size;
}

TEST(MapPictureTest, ShowsWallsEnemiesAndThePlayerInsideItsSquare) {
    testing_support::TestEngine t;
    ShooterWorld shooter(t.Engine());
    Solid(t.Engine(), "Floor", {0, -0.5f, 0}, {100, 1, 100});
    Solid(t.Engine(), "Wall", {5, 1.5f, 10}, {4, 3, 1});       // 10 m north, 5 m east
    Solid(t.Engine(), "Far", {0, 1.5f, 200}, {4, 3, 1});       // off the map
    Solid(t.Engine(), "Pipe", {0, 6.5f, 0}, {40, 0.5f, 0.5f}); // overhead
    shooter.AddEnemy(t.Engine(), {-10, 0, 0});
    shooter.AddEnemy(t.Engine(), {0, 0, -10}).hitPoints = 0;        // fallen
    // The map does not turn with the player. He faces east, yet the wall to the north-east must
    // still appear up and to the right.
    shooter.body->SetRotation(engine::Quaternion::Euler(0, 90, 0)); // looking east
    engine::SceneObject& hud = t->CreateObject("Map");
    auto& map = hud.Add<kit::MiniMap>();
    map.metresAcross = 40;
    t.Step();

    // 200 units for 40 m, centred on (1100, 500). The wall at 5 m east and 10 m north lands at
    // 1100 + 25 and 500 + 50, and the enemy 10 m west at 1100 - 50. The map reaches 20 m each way,
    // so the wall at 200 m is out.
    const UiLayout::Rect square{1000, 400, 1200, 600}; // 5 canvas units a metre
    const std::vector<Polygon> picture =
        MapPicture::Paint(t.Engine(), map, square, {0.1f, 0.1f, 0.1f, 1});
    // An empty picture would pass the loop below without checking anything.
    ASSERT_FALSE(picture.empty());
    for (const Polygon& p : picture)
        EXPECT_TRUE(Inside(p, square));

    const auto walls = OfColour(picture, map.wallColor);
    ASSERT_EQ(walls.size(), 1u) << "the wall only: not the floor, the far wall or the pipe";
    EXPECT_NEAR(Middle(*walls[0]).x, 1125, 0.5f);
    EXPECT_NEAR(Middle(*walls[0]).y, 550, 0.5f);
    const auto enemies = OfColour(picture, map.enemyColor);
    ASSERT_EQ(enemies.size(), 1u) << "the live enemy only";
    EXPECT_NEAR(Middle(*enemies[0]).x, 1050, 0.5f);
    EXPECT_NEAR(Middle(*enemies[0]).y, 500, 0.5f);
    const auto arrow = OfColour(picture, map.playerColor);
    ASSERT_EQ(arrow.size(), 1u);
    // The arrow's first point is its tip, so the order of its corners matters here.
    EXPECT_NEAR(arrow[0]->points[0].x, 1100 + MapPicture::kPlayerArrow, 0.5f) << "tip to the east";
    EXPECT_NEAR(arrow[0]->points[0].y, 500, 0.5f);

    // On the canvas the map's widget is drawn as its picture while shown, and not once hidden.
    hud.Add<engine::ImageWidget>();
    UiLayout layout;
    layout.Build(t.Engine(), {1280, 720});
    EXPECT_EQ(render::PaintWidgets(t.Engine(), layout).size(), 1u);
    hud.SetActive(false);
    // Built again so that the layout reflects the map's object being hidden.
    layout.Build(t.Engine(), {1280, 720});
    EXPECT_TRUE(render::PaintWidgets(t.Engine(), layout).empty());
}

TEST(SpriteArtTest, PadlockAndTurningWeaponStayInsideTheirImages) {
    const UiLayout::Rect lock{100, 100, 132, 132};
    const std::vector<Polygon> padlock = SpriteArt::Paint("lock", lock, {1, 1, 1, 1}, 0);
    EXPECT_GT(padlock.size(), 5u);
    for (const Polygon& p : padlock)
        EXPECT_TRUE(Inside(p, lock));

    const UiLayout::Rect stand{210, 295, 630, 545};
    std::vector<std::vector<Polygon>> frames;
    for (double s : {0.0, 1.0, 2.0})
        frames.push_back(SpriteArt::Paint("weapon3", stand, {1, 1, 1, 1}, s));
    for (const auto& frame : frames) {
        EXPECT_GT(frame.size(), 10u);
        for (const Polygon& p : frame)
            EXPECT_TRUE(Inside(p, stand, 2));
    }
    EXPECT_NE(frames[0].back().points[0].x, frames[1].back().points[0].x) << "it turns";

    // Every shop weapon, the longest too, stays on its round stand through the whole swing, on
    // the shop's wide picture and on square and tall ones, and fills most of it.
    const UiLayout::Rect pictures[] = {stand, {100, 100, 300, 300}, {100, 100, 220, 400}};
    const double swing = 1 / SpriteArt::kTurnsPerSecond;
    for (const char* weapon : {"weapon0", "weapon1", "weapon2", "weapon3"})
        for (const UiLayout::Rect& picture : pictures) {
            SCOPED_TRACE(weapon);
            const engine::Vector2 middle = picture.Centre();
            const float radius = std::min(picture.Width(), picture.Height()) / 2;
            float reach = 0;
            for (double s = 0; s < swing; s += swing / 24) {
                const std::vector<Polygon> frame =
                    SpriteArt::Paint(weapon, picture, {1, 1, 1, 1}, s);
                // The stand's two discs are drawn first, under the model.
                for (std::size_t i = 2; i < frame.size(); ++i)
                    for (const engine::Vector2 v : frame[i].points)
                        reach = std::max(reach, std::hypot(v.x - middle.x, v.y - middle.y));
            }
            EXPECT_LE(reach, radius + 0.01f) << picture.Width() << " x " << picture.Height();
            EXPECT_GE(reach, 0.8f * radius) << picture.Width() << " x " << picture.Height();
        }
    EXPECT_FALSE(SpriteArt::Knows("weapon7"));
    EXPECT_TRUE(SpriteArt::Paint("splash", stand, {1, 1, 1, 1}, 0).empty()) << "a plain image";
}

} // namespace
