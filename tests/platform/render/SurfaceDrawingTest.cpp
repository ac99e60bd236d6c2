// What a world is made of and lit by, as the player sees it: a surface's pattern shows as more
// than one tone where a plain face shows one, and melts into an even tone where its cells are
// smaller than a pixel; the environment shown lights the world with its own sky, sun and ambient
// light, a hidden one lights nothing; a shadow is darkest under its middle and gone at its
// edge. Skipped without a display.
#include "tests/platform/render/FrontEndFixture.h"

#include "platform/engine/Atmosphere.h"
#include "platform/engine/Shape.h"
#include "platform/render/CameraPose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace {

using engine::Primitive;
using engine::Shape;
using engine::Surface;
using engine::Vector3;
using render::Image;

class SurfaceDrawingTest : public render_testing::FrontEndFixture {
protected:
    // The distinct colours, the mean brightness and the brightness from darkest to lightest of
    // a block of pixels around (x, y).
    struct Tones {
        std::size_t distinct = 0;
        float mean = 0;
        float range = 0;
    };
    static Tones Around(const Image& image, int x, int y, int half) {
        std::set<std::tuple<int, int, int>> seen;
        float sum = 0, darkest = 255, lightest = 0;
        int n = 0;
        for (int j = y - half; j <= y + half; ++j)
            for (int i = x - half; i <= x + half; ++i) {
                const Image::Rgba p = image.At(i, j);
                seen.insert({p.r, p.g, p.b});
                const float brightness = (p.r + p.g + p.b) / 3.0f;
                sum += brightness;
                darkest = std::min(darkest, brightness);
                lightest = std::max(lightest, brightness);
                ++n;
            }
        return {seen.size(), sum / static_cast<float>(n), lightest - darkest};
    }
};

// Up close, a wall of 8 by 8 metres 5 m ahead; far off, a floor seen from 1.6 m above it, 30 m
// away (short of the fog), where its cells span less than a pixel.
TEST_F(SurfaceDrawingTest, APatternShowsUpCloseAndEvensOutFarOff) {
    const engine::Color grey{0.6f, 0.6f, 0.6f, 1};
    engine::SceneObject& camera = t->CreateObject("Main Camera"); // looking along +z
    engine::SceneObject& wall = t->CreateObject("Wall");
    wall.SetPosition({0, 0, 5});
    auto& wallShape = wall.Add<Shape>(Primitive::Box, Vector3{8, 8, 0.2f}, grey);
    engine::SceneObject& floor = t->CreateObject("Floor");
    floor.SetPosition({0, -0.5f, 0});
    auto& floorShape = floor.Add<Shape>(Primitive::Box, Vector3{200, 1, 200}, grey);
    const float eye = 1.6f, distance = 30;
    const float focal = (kHeight / 2.0f) / std::tan(render::CameraPose::kVerticalFovDegrees * 0.5f *
                                                    3.14159265f / 180);
    const int farRow = static_cast<int>(kHeight / 2.0f + eye / distance * focal);
    const auto near = [&](int half) {
        camera.SetPosition({0, 0, 0});
        floor.SetActive(false);
        wall.SetActive(true);
        return Around(Drawn(), kWidth / 2, kHeight / 2, half);
    };
    const auto far = [&] {
        camera.SetPosition({0, eye, 0});
        floor.SetActive(true);
        wall.SetActive(false);
        return Around(Drawn(), kWidth / 2, farRow, 3);
    };

    const Tones plain = near(20);
    EXPECT_EQ(plain.distinct, 1u);
    const Tones plainFar = far();
    for (const Surface surface :
         {Surface::Tiles, Surface::Concrete, Surface::Planks, Surface::Water}) {
        SCOPED_TRACE(static_cast<int>(surface));
        wallShape.surface = floorShape.surface = surface;
        // Water's swells are metres long: it is looked at over most of the wall.
        const Tones up = near(surface == Surface::Water ? 150 : 20);
        EXPECT_GE(up.distinct, 3u);
        EXPECT_GE(up.range, 10);
        // Neither much darker nor lighter than the plain colour it patterns.
        EXPECT_NEAR(up.mean, plain.mean, 0.2f * plain.mean);
        if (surface == Surface::Water) continue;
        EXPECT_LE(far().range, plainFar.range + 3);
    }
}

TEST_F(SurfaceDrawingTest, TheEnvironmentShownLightsTheWorld) {
    t->CreateObject("Main Camera");
    engine::SceneObject& box = t->CreateObject("Box");
    box.SetPosition({0, 0, 6});
    box.Add<Shape>(Primitive::Box, Vector3{2, 2, 2}, engine::Color{0.8f, 0.8f, 0.8f, 1});
    const Image daylight = Drawn();
    const Image::Rgba defaultSky = daylight.At(4, 4),
                      defaultFace = daylight.At(kWidth / 2, kHeight / 2);

    engine::SceneObject& hall = t->CreateObject("Hall");
    engine::Lighting& light = hall.Add<engine::Atmosphere>().lighting;
    light.sky = {0.2f, 0.1f, 0.05f, 1};
    light.towardLight = {0, 0, -1}; // straight at the face the camera sees
    light.sun = {1, 0.2f, 0.2f, 1};
    light.ambient = 0.1f;
    const Image lit = Drawn();
    const Image::Rgba sky = lit.At(4, 4), face = lit.At(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(sky.r, 51, 2);
    EXPECT_NEAR(sky.g, 26, 2);
    EXPECT_NEAR(sky.b, 13, 2);
    // 0.8 of ambient 0.1 plus 0.9 of the red sun: red well above green and blue.
    EXPECT_NEAR(face.r, 255 * 0.8f * (0.1f + 0.9f), 3);
    EXPECT_NEAR(face.g, 255 * 0.8f * (0.1f + 0.9f * 0.2f), 3);

    // Hidden with its environment, it lights nothing: the daylight is back.
    hall.SetActive(false);
    const Image hidden = Drawn();
    EXPECT_LE(render_testing::Distance(hidden.At(4, 4), defaultSky), 2);
    EXPECT_LE(render_testing::Distance(hidden.At(kWidth / 2, kHeight / 2), defaultFace), 2);
}

// A shadow 2 m across on a white floor, seen from 3 m above it.
TEST_F(SurfaceDrawingTest, AShadowIsDarkestUnderItsMiddleAndGoneAtItsEdge) {
    engine::SceneObject& camera = t->CreateObject("Main Camera");
    camera.SetPosition({0, 3, 0});
    camera.SetRotation(engine::Quaternion::Euler(90, 0, 0)); // looking straight down
    engine::SceneObject& floor = t->CreateObject("Floor");
    floor.SetPosition({0, -0.5f, 0});
    floor.Add<Shape>(Primitive::Box, Vector3{20, 1, 20}, engine::Color{1, 1, 1, 1});
    engine::SceneObject& shadow = t->CreateObject("Shadow");
    shadow.SetPosition({0, 0.02f, 0});
    shadow.Add<Shape>(Primitive::Box, Vector3{2, 0.01f, 2}, engine::Color{0, 0, 0, 0.6f},
                      Surface::Shadow);
    const Image frame = Drawn();
    const float floorSeen = Around(frame, 20, kHeight / 2, 2).mean;
    const float middle = Around(frame, kWidth / 2, kHeight / 2, 2).mean;
    EXPECT_LT(middle, floorSeen * 0.5f);
    // 1 m from the middle is its edge: 3 m below the eye, a metre spans this many pixels.
    const float focal = (kHeight / 2.0f) / std::tan(render::CameraPose::kVerticalFovDegrees * 0.5f *
                                                    3.14159265f / 180);
    const int edge = static_cast<int>(focal / 2.98f);
    const float atEdge = Around(frame, kWidth / 2 + edge, kHeight / 2, 1).mean;
    const float halfWay = Around(frame, kWidth / 2 + edge / 2, kHeight / 2, 1).mean;
    EXPECT_NEAR(atEdge, floorSeen, 3);
    EXPECT_GT(halfWay, middle + 10);
    EXPECT_LT(halfWay, atEdge - 10);
}

} // namespace
