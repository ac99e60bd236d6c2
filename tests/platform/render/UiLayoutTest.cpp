// The canvas without a window: the reference canvas scaled to fit windows of other shapes,
// anchored rectangles inside their parents and the draw order.
#include "tests/support/TestEngine.h"

#include "platform/engine/ButtonWidget.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/TextLabel.h"
#include "platform/render/CanvasSpace.h"
#include "platform/render/UiLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::UiRect;
using engine::Vector2;
using render::CanvasSpace;
using render::UiLayout;
using testing_support::TestEngine;

// Both corners follow the same rule: an anchor as a fraction of the parent plus an offset in
// canvas units. With equal anchors the offsets alone set the size, so -50 to 50 is 100 units wide;
// with anchors 0 and 1 they are margins, and the maximum offset must be negative to shrink the
// rectangle.
UiRect Rect(Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax) {
    UiRect r;
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.offsetMin = offsetMin;
    r.offsetMax = offsetMax;
    return r;
}

// The scale is the smaller of width / 1280 and height / 720, and the size is the surface divided
// by it. For 2560 x 1080 that is min(2, 1.5) = 1.5, giving 1706.67 x 720. An upright surface is
// measured by its band, which is whole pixels high: 1080 wide needs 607.5, taken as 608, and 608 /
// 0.84375 = 720.59.
TEST(CanvasSpaceTest, TheReferenceCanvasFitsAndTheLongerSideGrows) {
    const struct {
        int width, height;
        float scale;
        Vector2 size;
    } cases[] = {
        {1280, 720, 1.0f, {1280, 720}},          // the reference
        {640, 360, 0.5f, {1280, 720}},           // same shape, smaller
        {2560, 1080, 1.5f, {1706.67f, 720}},     // wider: more canvas across
        {1024, 768, 0.8f, {1280, 960}},          // squarer: more canvas up
        {720, 1280, 0.5625f, {1280, 720}},       // upright: the landscape canvas in a band
        {1080, 1081, 0.84375f, {1280, 720.59f}}, // just taller than wide
        {0, 0, 1.0f / 1280.0f, {1280, 1280}},    // a minimised window counts as 1 x 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const CanvasSpace space(c.width, c.height);
        EXPECT_FLOAT_EQ(space.Scale(), c.scale);
        EXPECT_NEAR(space.Size().x, c.size.x, 0.01f);
        EXPECT_NEAR(space.Size().y, c.size.y, 0.01f);
    }
}

// Insets are in surface pixels, in the order left, top, right, bottom, while the safe area is in
// canvas units from the bottom left. In "corners" the width left is 1240, so the scale is 1240 /
// 1280 = 0.96875 and the bottom inset of 10 becomes 10.32. In "none left" the insets exceed the
// width and the result is the same as with no insets. In the last case the band starts 437 pixels
// up, so an inset of 477 cuts 40 off its 405, and 365 / 720 gives 0.5069.
TEST(CanvasSpaceTest, TheReferenceCanvasFitsInWhatTheInsetsLeave) {
    const struct {
        const char* name;
        int width, height;
        render::Insets insets;
        float scale;
        Vector2 safeMin, safeMax;
    } cases[] = {
        // A phone on its side with the notch on the left: the width it has to spare pays.
        {"notch", 2400, 1080, {120, 0, 0, 0}, 1.5f, {80, 0}, {1600, 720}},
        // Bars above and below: the canvas shrinks so the reference still fits between them.
        {"bars", 1280, 720, {0, 40, 0, 40}, 0.8889f, {0, 45}, {1440, 765}},
        {"corners", 1280, 720, {20, 0, 20, 10}, 0.96875f, {20.65f, 10.32f}, {1300.65f, 743.23f}},
        {"none left", 640, 360, {400, 0, 400, 0}, 0.5f, {0, 0}, {1280, 720}},
        // Upright: insets within the bars leave the band whole; one reaching in cuts it.
        {"upright, in the bars", 720, 1280, {0, 100, 0, 100}, 0.5625f, {0, 0}, {1280, 720}},
        {"upright, into the band",
         720,
         1280,
         {0, 0, 0, 477},
         0.5069f,
         {0, 78.9f},
         {1420.27f, 798.9f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CanvasSpace space(c.width, c.height, c.insets);
        EXPECT_NEAR(space.Scale(), c.scale, 0.0001f);
        const CanvasSpace::Area safe = space.SafeArea();
        EXPECT_NEAR(safe.min.x, c.safeMin.x, 0.01f);
        EXPECT_NEAR(safe.min.y, c.safeMin.y, 0.01f);
        EXPECT_NEAR(safe.max.x, c.safeMax.x, 0.01f);
        EXPECT_NEAR(safe.max.y, c.safeMax.y, 0.01f);
        // Whatever the insets, the safe area must hold the whole reference canvas, or widgets laid
        // out for 1280 x 720 would not fit in it. The slack covers float rounding only.
        EXPECT_GE(safe.max.x - safe.min.x, CanvasSpace::kReferenceWidth - 0.01f);
        EXPECT_GE(safe.max.y - safe.min.y, CanvasSpace::kReferenceHeight - 0.01f);
    }
}

// Surface y runs down from the top and canvas y up from the bottom, so y is flipped before
// scaling: at scale 0.5, (100, 300) becomes (100 / 0.5, (360 - 300) / 0.5) = (200, 120).
TEST(CanvasSpaceTest, SurfacePositionsTurnIntoCanvasUnitsFromTheBottomLeftAndBack) {
    const CanvasSpace space(640, 360);
    EXPECT_FALSE(space.Letterboxed());
    const struct {
        Vector2 surface, canvas;
    } cases[] = {{{0, 360}, {0, 0}},
                 {{0, 0}, {0, 720}},
                 {{320, 180}, {640, 360}},
                 {{640, 0}, {1280, 720}},
                 {{100, 300}, {200, 120}}};
    for (const auto& c : cases) {
        const Vector2 canvas = space.FromSurface(c.surface.x, c.surface.y);
        EXPECT_FLOAT_EQ(canvas.x, c.canvas.x);
        EXPECT_FLOAT_EQ(canvas.y, c.canvas.y);
        // The way back starts from the table's value, not from the result above, so equal and
        // opposite errors in the two conversions can't cancel out.
        const Vector2 back = space.ToSurface(c.canvas);
        EXPECT_FLOAT_EQ(back.x, c.surface.x);
        EXPECT_FLOAT_EQ(back.y, c.surface.y);
    }
}

// The band's lower edge is 1280 - 437 = 843 pixels from the top, so canvas y is (843 - y) /
// 0.5625. Points in the bars are not clamped: y = 100 gives 1320.89, above the canvas's 720, and y
// = 1200 gives a negative value.
TEST(CanvasSpaceTest, AnUprightSurfaceShowsTheLandscapeCanvasInABandAcrossItsMiddle) {
    const CanvasSpace space(720, 1280);
    ASSERT_TRUE(space.Letterboxed());
    const CanvasSpace::Box box = space.Drawn();
    EXPECT_EQ(box.x, 0);
    EXPECT_EQ(box.width, 720);
    // 720 pixels across at 9 / 16 make 405 rows, which leaves 875 for the bars: 437 below and 438
    // above.
    EXPECT_EQ(box.height, 405);
    EXPECT_EQ(box.y, 437); // from the bottom: the bars share what is left
    const struct {
        Vector2 surface, canvas;
    } cases[] = {{{0, 843}, {0, 0}},        // the band's bottom left
                 {{720, 438}, {1280, 720}}, // its top right
                 {{360, 640.5f}, {640, 360}},
                 {{360, 100}, {640, 1320.89f}}, // in the bar above: off the canvas
                 {{360, 1200}, {640, -634.67f}}};
    for (const auto& c : cases) {
        const Vector2 canvas = space.FromSurface(c.surface.x, c.surface.y);
        EXPECT_NEAR(canvas.x, c.canvas.x, 0.01f);
        EXPECT_NEAR(canvas.y, c.canvas.y, 0.01f);
        const Vector2 back = space.ToSurface(c.canvas);
        EXPECT_NEAR(back.x, c.surface.x, 0.01f);
        EXPECT_NEAR(back.y, c.surface.y, 0.01f);
    }
}

TEST(UiLayoutResolveTest, AnchorsAreFractionsOfTheParentAndOffsetsAreAddedInCanvasUnits) {
    // The parent starts away from the origin, so a result that left out its corner would show. For
    // the centred case x0 is 100 + 0.5 * 400 - 50 = 250.
    const UiLayout::Rect parent{100, 50, 500, 250}; // 400 x 200
    const struct {
        const char* why;
        UiRect rect;
        UiLayout::Rect expected;
    } cases[] = {
        {"centred, fixed size",
         Rect({0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -15}, {50, 15}),
         {250, 135, 350, 165}},
        {"stretched to the parent", Rect({0, 0}, {1, 1}, {0, 0}, {0, 0}), {100, 50, 500, 250}},
        {"stretched with a margin",
         Rect({0, 0}, {1, 1}, {10, 10}, {-10, -10}),
         {110, 60, 490, 240}},
        {"top right corner", Rect({1, 1}, {1, 1}, {-80, -30}, {0, 0}), {420, 220, 500, 250}},
        {"left half", Rect({0, 0}, {0.5f, 1}, {0, 0}, {0, 0}), {100, 50, 300, 250}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const UiLayout::Rect r = UiLayout::Resolve(c.rect, parent);
        EXPECT_FLOAT_EQ(r.x0, c.expected.x0);
        EXPECT_FLOAT_EQ(r.y0, c.expected.y0);
        EXPECT_FLOAT_EQ(r.x1, c.expected.x1);
        EXPECT_FLOAT_EQ(r.y1, c.expected.y1);
    }
}

// Each test gets a new engine and layout. The layout is declared after the engine, so it is
// destroyed first, while the widgets its items point to still exist.
struct UiLayoutTest : ::testing::Test {
    TestEngine t;
    UiLayout layout;

    template <class W = engine::ImageWidget>
    W& Widget(engine::SceneObject& object, UiRect rect, int drawOrder = 0) {
        W& w = object.Add<W>();
        w.rect = rect;
        w.drawOrder = drawOrder;
        return w;
    }
    // Builds afresh on each call, so changes made to the scene since the last call count. The
    // layout keeps that build afterwards, and a test can go on to look up rectangles in it.
    std::vector<std::string> DrawnNames() {
        layout.Build(t.Engine(), {1280, 720});
        std::vector<std::string> names;
        for (const UiLayout::Item& item : layout.Items())
            names.push_back(item.widget->Object().Name());
        return names;
    }
};

// On the 1280 canvas the panel spans x 880 to 1280 and y 0 to 300, so the label runs from 880 + 20
// to 1280 - 20 and from 300 - 60 to 300 - 10. On the wider canvas the right anchor moves both x
// values by 426.67 and leaves y alone.
TEST_F(UiLayoutTest, ChildrenAnchorToTheNearestWidgetAboveThemAndMoveWithTheWindow) {
    engine::SceneObject& canvas = t->CreateObject("Canvas"); // no widget: the whole canvas
    engine::SceneObject& panel = canvas.AddChild("Panel");
    Widget(panel, Rect({1, 0}, {1, 0}, {-400, 0}, {0, 300})); // bottom right, 400 x 300
    engine::SceneObject& group = panel.AddChild("Group");     // no widget: passes the panel on
    auto& label = Widget<engine::TextLabel>(group.AddChild("Label"),
                                            Rect({0, 1}, {1, 1}, {20, -60}, {-20, -10}));
    const struct {
        Vector2 canvas;
        UiLayout::Rect expected;
    } cases[] = {{{1280, 720}, {900, 240, 1260, 290}},
                 {{1706.67f, 720}, {1326.67f, 240, 1686.67f, 290}}};
    for (const auto& c : cases) {
        layout.Build(t.Engine(), c.canvas);
        const UiLayout::Item* item = layout.Find(label);
        ASSERT_NE(item, nullptr);
        EXPECT_NEAR(item->rect.x0, c.expected.x0, 0.01f);
        EXPECT_NEAR(item->rect.y0, c.expected.y0, 0.01f);
        EXPECT_NEAR(item->rect.x1, c.expected.x1, 0.01f);
        EXPECT_NEAR(item->rect.y1, c.expected.y1, 0.01f);
    }
}

// The two zeros keep the order in which they were added. Overlay comes last although its order 1
// is below Front's 5, because the two are not siblings.
TEST_F(UiLayoutTest, SiblingsAreDrawnByDrawOrderThenChildOrderEachBeforeItsChildren) {
    const UiRect full = Rect({0, 0}, {1, 1}, {0, 0}, {0, 0});
    engine::SceneObject& canvas = t->CreateObject("Canvas");
    engine::SceneObject& front = canvas.AddChild("Front");
    Widget(front, full, 5);
    Widget(front.AddChild("FrontChild"), full, -10); // order counts among siblings only
    Widget(canvas.AddChild("BackA"), full, 0);
    Widget(canvas.AddChild("BackB"), full, 0);
    Widget(canvas.AddChild("Behind"), full, -1);
    Widget(t->CreateObject("Overlay"), full, 1); // a root over the first root
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Behind", "BackA", "BackB", "Front",
                                                      "FrontChild", "Overlay"}));
}

// Two ways of hiding are compared: disabling a widget drops only that widget, while deactivating
// an object also drops everything below it, even children that are active themselves.
TEST_F(UiLayoutTest, HiddenWidgetsAndHiddenSubtreesAreNotDrawnButStillPlaceTheirChildren) {
    const UiRect full = Rect({0, 0}, {1, 1}, {0, 0}, {0, 0});
    engine::SceneObject& panel = t->CreateObject("Panel");
    auto& panelImage = Widget(panel, Rect({0, 0}, {0, 0}, {100, 100}, {300, 200}));
    Widget(panel.AddChild("Inside"), full);
    engine::SceneObject& hidden = t->CreateObject("HiddenPanel");
    Widget(hidden, full);
    Widget(hidden.AddChild("HiddenChild"), full);
    hidden.SetActive(false);

    panelImage.SetEnabled(false);
    EXPECT_EQ(DrawnNames(), std::vector<std::string>{"Inside"});
    // This reads the layout built by the DrawnNames call above, so it has to come after it.
    const UiLayout::Item* inside =
        layout.Find(*panel.FindChild("Inside")->Get<engine::ImageWidget>());
    ASSERT_NE(inside, nullptr);
    EXPECT_FLOAT_EQ(inside->rect.x0, 100); // still within the disabled image's rectangle
    EXPECT_FLOAT_EQ(inside->rect.x1, 300);
}

} // namespace
