// ReverseFade: hiding its object gives the image on it and the text label on its first child
// full opacity with their colours kept, resets what is there when a part is missing, and does
// nothing when the object is destroyed.
#include "audio/ReverseFade.h"
#include "platform/engine/Engine.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using testing_support::TestEngine;

constexpr Color kImageColour{0.2f, 0.4f, 0.6f, 0.2f}; // as a fade-out clip left them
constexpr Color kTextColour{0.9f, 0.5f, 0.1f, 0.2f};

TEST(ReverseFadeTest, HidingRestoresOpacityOneWithTheColoursKept) {
    struct Case {
        const char* name;
        bool image;
        bool textOnFirstChild;
        bool imageRestored;
        bool textRestored;
    };
    const Case cases[] = {
        {"image and text", true, true, true, true},
        {"no image", false, true, false, true},
        {"the text on the second child", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        engine::SceneObject& button = t->CreateObject("Button");
        engine::ImageWidget* image = nullptr;
        if (c.image) (image = &button.Add<engine::ImageWidget>())->color = kImageColour;
        engine::SceneObject& first = button.AddChild("Label");
        engine::SceneObject& second = button.AddChild("Caption");
        auto& label = (c.textOnFirstChild ? first : second).Add<engine::TextLabel>();
        label.color = kTextColour;
        auto& fade = button.Add<ReverseFade>();

        button.SetActive(false);
        if (image) {
            EXPECT_EQ(image->color, kImageColour.WithAlpha(1.0f));
            EXPECT_EQ(fade.image.Get(), image);
        }
        EXPECT_EQ(label.color, c.textRestored ? kTextColour.WithAlpha(1.0f) : kTextColour);
        EXPECT_EQ(fade.text.Get(), c.textRestored ? &label : nullptr);
        EXPECT_EQ(t.Log().Contains("ReverseFade on 'Button': no image"), !c.imageRestored);
        EXPECT_EQ(t.Log().Contains("ReverseFade on 'Button': no text"), !c.textRestored);
    }
}

TEST(ReverseFadeTest, DestroyingTheObjectRestoresNothingAndLogsNothing) {
    TestEngine t;
    engine::SceneObject& button = t->CreateObject("Button");
    button.Add<ReverseFade>();
    t->Destroy(button);
    t.Step();
    EXPECT_FALSE(t.Log().Contains("ReverseFade"));
}

} // namespace
