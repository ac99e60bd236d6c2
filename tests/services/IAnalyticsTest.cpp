// Level analytics as scene content uses it: the service started with the scene, each event
// operation (called or bound by name) recording its prefix and the argument unchanged, and the
// application key kept out of the log.
#include "services/IAnalytics.h"
#include "platform/analytics/Service.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the component inside a test engine and reads back the events file that the service writes
// under a temporary data folder. The constructor sets that folder and the key before the first
// step, so both are in place when the component starts. A test then calls operations directly or
// by name and compares Events() with the names it expects, in order. The service is stopped and
// queried through static calls and outlives no test: the destructor stops it, so the next test
// begins with its own start.
struct IAnalyticsTest : ::testing::Test {
    testing_support::TestEngine t;
    testing_support::TempFolder folder;
    IAnalytics* levels = nullptr;

    IAnalyticsTest() {
        t->App().SetDataFolder(folder.Path());
        levels = &t->CreateObject("IAnalytics").Add<IAnalytics>();
        levels->ANALYTICS_API_KEY = "app-key-5521";
        t.Step();
    }
    ~IAnalyticsTest() override { analytics::Service::Stop(); }

    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        std::istringstream lines(folder.Read(analytics::Service::kEventsFileName));
        for (std::string line; std::getline(lines, line);)
            events.push_back(nlohmann::json::parse(line).value("event", "<none>"));
        return events;
    }
};

TEST_F(IAnalyticsTest, TheServiceStartsWithTheSceneForItsKey) {
    EXPECT_TRUE(analytics::Service::IsStarted());
    EXPECT_TRUE(t.Log().Contains("Analytics: started, crash reporting on"));
    EXPECT_FALSE(t.Log().Contains("without an application key"));
}

TEST_F(IAnalyticsTest, EachOperationRecordsItsPrefixAndTheArgumentUnchanged) {
    const struct {
        void (IAnalytics::*operation)(std::string);
        const char* argument;
        const char* event;
    } cases[] = {
        {&IAnalytics::LevelComplete, "12", "Level_Complete_12"},
        {&IAnalytics::LevetStart, "3", "Level_Start_3"},
        {&IAnalytics::LevelFailed, "", "Level_Failed_"},
        {&IAnalytics::LevetStart, "007", "Level_Start_007"},
        {&IAnalytics::LevelFailed, "two words", "Level_Failed_two words"},
        {&IAnalytics::LevetStart, "3", "Level_Start_3"},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        (levels->*c.operation)(c.argument);
        expected.push_back(c.event);
    }
    // Six calls must give six events. Level_Start_3 is expected twice, so dropping repeats would
    // leave the list one short.
    EXPECT_EQ(Events(), expected) << "one event per call, repeats included";
}

TEST_F(IAnalyticsTest, SceneContentBindsTheOperationsByName) {
    const struct {
        const char* operation;
        engine::OperationArgument argument;
        const char* event; // null: nothing recorded
    } cases[] = {
        {"LevetStart", std::string("4"), "Level_Start_4"},
        {"LevelComplete", std::string("4"), "Level_Complete_4"},
        {"LevelFailed", engine::OperationArgument{}, "Level_Failed_"},
        {"LevelFailed", 4, nullptr},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // This holds for the row with the number 4 as well, which records nothing, so a true
        // result does not mean that an event was written.
        EXPECT_TRUE(levels->Object().Send(c.operation, c.argument));
        if (c.event) expected.push_back(c.event);
    }
    EXPECT_EQ(Events(), expected);
    EXPECT_TRUE(t.Log().Contains("IAnalytics.LevelFailed takes the mission number as text"));
    EXPECT_FALSE(levels->CallOperation("LevelStart", std::string("1"))) << "spelled Levet";
}

TEST_F(IAnalyticsTest, TheKeyStaysOutOfTheLog) {
    levels->LevetStart("1");
    t->Destroy(levels->Object());
    t.Step();
    t->CreateObject("IAnalytics").Add<IAnalytics>().ANALYTICS_API_KEY = "app-key-5521";
    t.Step(); // a second scene starts the service again
    // Without two starts on record, the loop below could pass on a log that never saw the second
    // one.
    ASSERT_GE(t.Log().Count("Analytics: started, crash reporting on"), 2u);
    for (const auto& line : t.Log().Lines())
        EXPECT_EQ(line.text.find("app-key-5521"), std::string::npos) << line.text;
}

} // namespace
