// UI widgets without a window: button clicks reaching named operations, the selection while
// they run, finding a shown button by handler, and the image fill. Needs only the engine.
#include "tests/support/TestEngine.h"

#include "platform/engine/ButtonWidget.h"
#include "platform/engine/ImageWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ButtonWidget;
using engine::OperationArgument;
using testing_support::TestEngine;

// Answers "PlayBtn" and "SetSound"; writes down each call with the selection it saw.
struct Receiver : engine::ComponentOf<Receiver> {
    // The name of the selected object is copied as text, so a record stays valid after the object
    // goes. The defaulted comparison lets whole call lists be compared in one expectation.
    struct Call {
        std::string operation;
        OperationArgument argument;
        std::string selected;
        friend bool operator==(const Call&, const Call&) = default;
    };
    // Must be set before an accepted operation arrives, since CallOperation uses it unchecked.
    // Receivers share one list, so the order of calls across different targets is kept.
    std::vector<Call>* calls = nullptr;
    std::string tagName;

    // Returning false tells the caller that the operation is unknown here, which a button turns
    // into its "has no operation" log line. The selection is read inside the call, so the record
    // shows what was selected during the click rather than after it. With nothing selected, an
    // empty name is stored.
    bool CallOperation(std::string_view name, const OperationArgument& argument) override {
        if (name != "PlayBtn" && name != "SetSound") return false;
        engine::SceneObject* selected = Host().Ui().Selected();
        calls->push_back({tagName + "." + std::string(name), argument,
                          selected ? selected->Name() : std::string()});
        return true;
    }
};

struct WidgetTest : ::testing::Test {
    TestEngine t;
    std::vector<Receiver::Call> calls;

    Receiver& MakeReceiver(const std::string& name) {
        auto& r = t->CreateObject(name).Add<Receiver>();
        r.calls = &calls;
        r.tagName = name;
        return r;
    }
    ButtonWidget& MakeButton(const std::string& name) {
        return t->CreateObject(name).Add<ButtonWidget>();
    }
};

TEST_F(WidgetTest, AClickRunsEachBindingInOrderWithItsArgumentWhileTheButtonIsSelected) {
    Receiver& menu = MakeReceiver("menu");
    Receiver& sound = MakeReceiver("sound");
    ButtonWidget& button = MakeButton("SoundBtn");
    // The three bindings alternate between two targets and carry no argument, a text and an int.
    // Grouping calls by target or mixing up arguments would therefore change the recorded list. A
    // binding without an argument arrives as std::monostate.
    button.Bind(menu, "PlayBtn");
    button.Bind(sound, "SetSound", std::string("ON"));
    button.Bind(menu, "SetSound", 3);

    EXPECT_TRUE(button.Click());
    const std::vector<Receiver::Call> expected = {
        {"menu.PlayBtn", std::monostate{}, "SoundBtn"},
        {"sound.SetSound", std::string("ON"), "SoundBtn"},
        {"menu.SetSound", 3, "SoundBtn"},
    };
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(t->Ui().Selected(), &button.Object()); // the last one clicked
    EXPECT_TRUE(t.Log().Lines().empty());
}

TEST_F(WidgetTest, AButtonThatCannotBeClickedRunsNothingAndKeepsTheSelection) {
    Receiver& menu = MakeReceiver("menu");
    auto& panel = t->CreateObject("panel");
    // Each row brings a fresh button into one state that must block a click. The lambdas capture
    // nothing so that they convert to plain function pointers, which is why the panel is passed in
    // as a parameter.
    const struct {
        const char* why;
        void (*make)(ButtonWidget&, engine::SceneObject& panel);
    } cases[] = {
        {"not interactable", [](ButtonWidget& b, engine::SceneObject&) { b.interactable = false; }},
        {"disabled", [](ButtonWidget& b, engine::SceneObject&) { b.SetEnabled(false); }},
        {"hidden", [](ButtonWidget& b, engine::SceneObject&) { b.Object().SetActive(false); }},
        {"parent hidden",
         [](ButtonWidget& b, engine::SceneObject& p) {
             // The button itself stays active and enabled here; only its parent is hidden, so the
             // click has to look at the ancestors as well.
             b.Host().SetParent(b.Object(), &p);
             p.SetActive(false);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The panel is shared by the rows, so it is shown again before each one and a row's result
        // cannot come from a panel hidden earlier.
        panel.SetActive(true);
        ButtonWidget& button = MakeButton("PlayBtn");
        button.Bind(menu, "PlayBtn");
        c.make(button, panel);
        EXPECT_FALSE(button.Click());
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(t->Ui().Selected(), nullptr);
    }
}

TEST_F(WidgetTest, ABindingWhoseTargetIsGoneOrLacksTheOperationIsLoggedAndTheRestStillRun) {
    Receiver& menu = MakeReceiver("menu");
    Receiver& gone = MakeReceiver("gone");
    ButtonWidget& button = MakeButton("PlayBtn");
    button.Bind(gone, "PlayBtn");
    button.Bind(menu, "Quit");
    button.Bind(menu, "PlayBtn");
    // Destroyed after binding and with no frame in between, so the click itself must notice that
    // the target has gone.
    t->Destroy(gone.Object());

    // The click counts as done although two of its three bindings fail: the first has lost its
    // target, the second names an operation that "menu" refuses. Only the third adds a call.
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(t.Log().Contains("button 'PlayBtn': the target of 'PlayBtn' is gone"));
    EXPECT_TRUE(t.Log().Contains("button 'PlayBtn': 'menu' has no operation 'Quit'"));
}

// Clears the bindings of the button that called it, as a view rebinding its buttons would.
struct Rebinder : engine::ComponentOf<Rebinder> {
    ButtonWidget* button = nullptr;
    bool CallOperation(std::string_view name, const OperationArgument&) override {
        if (name != "Rebind") return false;
        // This empties the list while the click that led here is still working through its
        // bindings. A click that walked the live list would lose its place or skip the rest.
        button->onClick.clear();
        return true;
    }
};

TEST_F(WidgetTest, AClickRunsTheBindingsAsTheyWereWhenItBegan) {
    Receiver& menu = MakeReceiver("menu");
    ButtonWidget& button = MakeButton("PlayBtn");
    auto& rebinder = button.Object().Add<Rebinder>();
    rebinder.button = &button;
    button.Bind(rebinder, "Rebind");
    button.Bind(menu, "PlayBtn");

    // "Rebind" comes first and clears the list, yet "PlayBtn" still runs because this click keeps
    // to the bindings it began with.
    button.Click();
    EXPECT_EQ(calls.size(), 1u);
    // The second click finds no bindings, so the count stays at 1.
    button.Click();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(WidgetTest, FindButtonFindsTheFirstShownEnabledButtonBoundToTheHandler) {
    Receiver& menu = MakeReceiver("menu");
    ButtonWidget& hidden = MakeButton("hidden");
    ButtonWidget& disabled = MakeButton("disabled");
    ButtonWidget& other = MakeButton("other");
    ButtonWidget& shown = MakeButton("shown");
    ButtonWidget& later = MakeButton("later");
    // The hidden and disabled buttons were created before the one expected, so taking the first
    // match without checking its state would return the wrong button. "later" also qualifies and
    // shows that the earlier button wins.
    for (ButtonWidget* b : {&hidden, &disabled, &shown, &later})
        b->Bind(menu, "PlayBtn");
    other.Bind(menu, "SetSound");
    hidden.Object().SetActive(false);
    disabled.SetEnabled(false);

    EXPECT_EQ(engine::FindButton(t.Engine(), "PlayBtn"), &shown);
    EXPECT_EQ(engine::FindButton(t.Engine(), "SetSound"), &other);
    EXPECT_EQ(engine::FindButton(t.Engine(), "Quit"), nullptr);

    // One remaining match is hidden and the other destroyed, again without a frame in between, so
    // the search must skip both at once.
    shown.Object().SetActive(false);
    t->Destroy(later.Object());
    EXPECT_EQ(engine::FindButton(t.Engine(), "PlayBtn"), nullptr);
}

TEST_F(WidgetTest, ACopyOfATemplateBindsItsButtonToItsOwnParts) {
    Receiver& outside = MakeReceiver("outside");
    auto& prefab = t->CreateObject("row");
    auto& inside = prefab.AddChild("label").Add<Receiver>();
    inside.calls = &calls;
    inside.tagName = "inside";
    auto& button = prefab.Add<ButtonWidget>();
    // One target lies inside the template and the other outside it. In a copy the first must
    // become the copy's own child, while the second must stay the same shared object.
    button.Bind(inside, "PlayBtn");
    button.Bind(outside, "SetSound", 7);

    auto& copy = t->Copy(prefab);
    Receiver* copiedInside = copy.Child(0).Get<Receiver>();
    ASSERT_NE(copiedInside, nullptr);
    // The copied receiver would otherwise record itself as "inside", and its calls could not be
    // told from the template's. Its calls pointer is not set again here; the copy has to bring it
    // along.
    copiedInside->tagName = "copy";
    ASSERT_TRUE(copy.Get<ButtonWidget>()->Click());
    const std::vector<Receiver::Call> expected = {
        {"copy.PlayBtn", std::monostate{}, "row"},
        {"outside.SetSound", 7, "row"},
    };
    EXPECT_EQ(calls, expected);
    // Template and copy are both named "row", so only comparing addresses shows which of them was
    // selected.
    EXPECT_EQ(t->Ui().Selected(), &copy);
}

TEST(ImageWidgetFill, FillAmountIsKeptWithinZeroAndOne) {
    TestEngine t;
    auto& image = t->CreateObject("health").Add<engine::ImageWidget>();
    EXPECT_EQ(image.FillAmount(), 1.0f);
    const struct {
        float set, expected;
    } cases[] = {{-0.2f, 0.0f}, {0.0f, 0.0f}, {0.45f, 0.45f}, {1.0f, 1.0f}, {3.0f, 1.0f}};
    // Values outside the range end at the nearer limit, such as -0.2 at 0 and 3 at 1, while 0.45
    // must come back unchanged.
    for (const auto& c : cases) {
        image.SetFillAmount(c.set);
        EXPECT_EQ(image.FillAmount(), c.expected) << c.set;
    }
}

} // namespace
