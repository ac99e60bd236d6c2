// A class's table of named operations: each name reaches its member with the argument it takes,
// an argument that does not fit is logged as the entry says and reaches nothing, a derived
// class's table falls back on its base's, and an unknown name is answered by nobody.
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::OperationArgument;

// The numbers are part of the test: an integer argument of 1 has to arrive as Right.
enum class Corner { Left = 0, Right = 1 };

// Has one operation for each kind of argument. Each member writes its name and the value it got
// into heard, so a test can tell a call that arrived from one that was only answered.
struct Panel : engine::ComponentOf<Panel> {
    std::vector<std::string> heard;
    void Open() { heard.push_back("Open"); }
    void Count(int n) { heard.push_back("Count " + std::to_string(n)); }
    void Scale(float f) { heard.push_back("Scale " + std::to_string(f)); }
    void Label(std::string_view text) { heard.push_back("Label '" + std::string(text) + "'"); }
    void Place(Corner c) { heard.push_back("Place " + std::to_string(static_cast<int>(c))); }
    // Returns false on purpose: CallOperation reports whether the name was answered, not what the
    // member returned.
    bool Try() {
        heard.push_back("Try");
        return false;
    }

    const engine::OperationTable* Operations() const override { return &kOperations; }
    // Ties names to members. The argument type comes from the member's signature, and an entry may
    // bring its own log level and text, in which {object} and {name} are filled in: "'Board':
    // Scale wants a size". Entries without a text log the general "the argument does not fit".
    // With noneIsEmpty, a missing argument reaches Label as empty text instead of being refused.
    static inline const engine::OperationTable kOperations{{
        engine::Operation<&Panel::Open>("Open"),
        engine::Operation<&Panel::Count>("Count"),
        engine::Operation<&Panel::Scale>(
            "Scale", {engine::LogLevel::Warning, "'{object}': {name} wants a size"}),
        engine::Operation<&Panel::Label>("Label", {engine::LogLevel::Error, "{name}: no text",
                                                   /*noneIsEmpty=*/true}),
        engine::Operation<&Panel::Place>("Place"),
        engine::Operation<&Panel::Try>("Try"),
    }};
};

// Inherits Panel's members but has a table of its own, which hides Panel's of the same name.
// Operations must be overridden again here, or lookups would start at Panel's table and miss
// Widen.
struct WidePanel : engine::ComponentOf<WidePanel, Panel> {
    void Widen() { heard.push_back("Widen"); }
    const engine::OperationTable* Operations() const override { return &kOperations; }
    // The second argument is the table to try next: "Open" is not found here and is then looked up
    // in Panel's.
    static inline const engine::OperationTable kOperations{
        {engine::Operation<&WidePanel::Widen>("Widen")}, &Panel::kOperations};
};

TEST(OperationTable, EachNameReachesItsMemberWithTheArgumentItTakes) {
    // Conversions go one way: the integer 2 is taken as the float 2.0, but 2.5 is refused where an
    // integer is wanted, since it would lose its fraction. A member without a parameter ignores
    // what it is given.
    const struct {
        const char* name;
        OperationArgument argument;
        const char* heard; // empty: the argument did not fit
        const char* logged;
    } cases[] = {
        {"Open", {}, "Open", nullptr},
        {"Open", std::string("ignored"), "Open", nullptr},
        {"Count", 3, "Count 3", nullptr},
        {"Count", 2.5f, "", "Count: the argument does not fit"},
        {"Scale", 2.5f, "Scale 2.500000", nullptr},
        {"Scale", 2, "Scale 2.000000", nullptr},
        {"Scale", std::string("big"), "", "'Board': Scale wants a size"},
        {"Label", std::string("ON"), "Label 'ON'", nullptr},
        {"Label", {}, "Label ''", nullptr},
        {"Label", 1, "", "Label: no text"},
        {"Place", 1, "Place 1", nullptr},
        {"Try", {}, "Try", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case keeps the log and heard empty at the start, so the exact
        // counts below hold.
        testing_support::TestEngine t;
        Panel& panel = t->CreateObject("Board").Add<Panel>();
        EXPECT_TRUE(panel.HasOperation(c.name));
        // True even where the argument does not fit: the name is known, so the call counts as
        // answered although the member is not reached.
        EXPECT_TRUE(panel.CallOperation(c.name, c.argument));
        EXPECT_EQ(panel.heard, std::string(c.heard).empty() ? std::vector<std::string>{}
                                                            : std::vector<std::string>{c.heard});
        if (c.logged) {
            EXPECT_EQ(t.Log().Count(c.logged), 1u);
        } else {
            // An accepted argument must leave no line at all, not just lack the expected one.
            EXPECT_TRUE(t.Log().Lines().empty());
        }
    }
}

TEST(OperationTable, ADerivedClassAnswersItsOwnNamesAndItsBasesButNoOthers) {
    testing_support::TestEngine t;
    WidePanel& panel = t->CreateObject("Board").Add<WidePanel>();
    EXPECT_TRUE(panel.CallOperation("Widen", {}));
    EXPECT_TRUE(panel.CallOperation("Open", {}));
    EXPECT_EQ(panel.heard, (std::vector<std::string>{"Widen", "Open"}));

    // The search ends at the base's table, so all three ways of asking agree that nobody answers.
    EXPECT_FALSE(panel.HasOperation("Close"));
    EXPECT_FALSE(panel.CallOperation("Close", {}));
    EXPECT_FALSE(panel.Object().Send("Close"));
    EXPECT_TRUE(t.Log().Contains("message 'Close' to 'Board' has no receiver"));
}

} // namespace
