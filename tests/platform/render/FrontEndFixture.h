// A real window for one test: a 640 x 360 front end (half the reference canvas, so one canvas
// unit is half a pixel) over a test engine, with helpers to read the drawn frame at canvas
// positions. Skips the test, with the reason, where no display can be opened.
#pragma once

#include "tests/support/TestEngine.h"

#include "platform/render/FrontEnd.h"
#include "platform/render/SyntheticInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace render_testing {

inline bool IsRed(render::Image::Rgba p) {
    return p.r > 120 && p.g < 60 && p.b < 60;
}

inline int Distance(render::Image::Rgba a, render::Image::Rgba b) {
    const auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) + d(a.g, b.g) + d(a.b, b.b);
}

class FrontEndFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    void SetUp() override { Open(); }

    void Open(std::filesystem::path fontPath = {}, bool keepFrames = true) {
        render::FrontEnd::Settings settings;
        settings.window.title = "render test";
        settings.window.width = kWidth;
        settings.window.height = kHeight;
        settings.window.vsync = false;
        settings.audio = false;
        settings.fontPath = std::move(fontPath);
        settings.keepFrames = keepFrames;
        std::string reason;
        frontEnd = render::FrontEnd::Open(settings, reason);
        if (!frontEnd) GTEST_SKIP() << "no window can be opened here: " << reason;
        input.emplace(frontEnd->GetWindow());
        // The window's own start-up events (the pointer entering it) come first, not between
        // a test's events.
        for (int i = 0; i < 2; ++i)
            frontEnd->RunFrame(t.Engine());
    }

    // One front-end frame after one engine frame, as the app runs them.
    void Frame() {
        t.Step();
        ASSERT_TRUE(frontEnd->RunFrame(t.Engine()));
    }
    render::Image Drawn() {
        Frame();
        return frontEnd->ReadFrame();
    }
    // The pixel under a canvas position.
    render::Image::Rgba At(const render::Image& image, engine::Vector2 canvas) const {
        const engine::Vector2 p = frontEnd->Canvas().ToSurface(canvas);
        return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    testing_support::TestEngine t;
    std::unique_ptr<render::FrontEnd> frontEnd; // closes before the engine goes
    std::optional<render::SyntheticInput> input;
};

} // namespace render_testing
