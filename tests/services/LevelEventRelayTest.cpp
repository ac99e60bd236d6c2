// The mission's moments reach the level analytics: the start with the scene, the outcome each
// time the result screen shows, with the stored mission number.
#include "services/LevelEventRelay.h"
#include "platform/analytics/Service.h"
#include "state/GameController.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Builds a small scene with a game controller, an analytics object carrying one relay, and a
// result object carrying another, then reads the events file to see what they sent. The mission
// number is set to 3 before the first step, because the start event goes out in that step.
// ShowResult plays the later moments by storing a status and showing the result object.
struct LevelEventRelayTest : ::testing::Test {
    testing_support::TestEngine t;
    testing_support::TempFolder folder;
    GameController* controller = nullptr;
    IAnalytics* levels = nullptr;
    engine::SceneObject* result = nullptr;

    LevelEventRelayTest() {
        t->App().SetDataFolder(folder.Path());
        controller = &t->CreateObject("GameController").Add<GameController>();
        controller->GetGameData().SetCurrentLevel(3);
        auto& analyticsObject = t->CreateObject("IAnalytics");
        levels = &analyticsObject.Add<IAnalytics>();
        analyticsObject.Add<LevelEventRelay>().analytics = *levels;
        result = &t->CreateObject("GameOver");
        // Hidden before its relay is added, so that building the scene does not count as showing a
        // result.
        result->SetActive(false);
        auto& relay = result->Add<LevelEventRelay>();
        relay.moment = LevelEventRelay::Moment::MissionResult;
        relay.analytics = *levels;
        t.Step();
    }
    ~LevelEventRelayTest() override { analytics::Service::Stop(); }

    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        std::istringstream lines(folder.Read(analytics::Service::kEventsFileName));
        for (std::string line; std::getline(lines, line);)
            events.push_back(nlohmann::json::parse(line).value("event", "<none>"));
        return events;
    }
    // The status is stored before the object is shown, since the showing is what sends it. Hiding
    // it again makes the next call a new showing.
    void ShowResult(const char* status) {
        controller->GetGameData().SetLevelStatus(status);
        result->SetActive(true);
        result->SetActive(false);
    }
};

TEST_F(LevelEventRelayTest, TheStartAndEachShownOutcomeAreRecordedWithTheMissionNumber) {
    ShowResult("Failed");
    // An empty status records nothing, so three showings give two outcomes.
    ShowResult("");
    controller->GetGameData().SetCurrentLevel(4);
    ShowResult("Complete");
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"Level_Start_3", "Level_Failed_3", "Level_Complete_4"}));
}

} // namespace
