// Every name a shipped scene calls an operation by names one its target has: the buttons'
// handlers, the enemies' death events, the delayed calls its components make as they start,
// and the "Die" message the two-mode player's lethal hit sends. A misspelt name fails here
// rather than as a log line in play.
#include "content/Scenes.h"
#include "content/TwoModeScene.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/Player.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Named(const engine::Component& target, std::string_view operation) {
    return "'" + target.Object().Name() + "' has no operation '" + std::string(operation) + "'";
}

// The names nobody answers, as "from: target has no operation".
std::vector<std::string> UnansweredNames(engine::Engine& running) {
    std::vector<std::string> unanswered;
    for (const engine::ButtonWidget* button : running.FindAll<engine::ButtonWidget>(true))
        for (const engine::ButtonWidget::Binding& binding : button->onClick) {
            const engine::Component* target = binding.target.Get();
            if (!target) {
                unanswered.push_back("button '" + button->Object().Name() + "': no target");
            } else if (!target->HasOperation(binding.handler)) {
                unanswered.push_back("button '" + button->Object().Name() +
                                     "': " + Named(*target, binding.handler));
            }
        }
    for (const kit::EnemyDamage* enemy : running.FindAll<kit::EnemyDamage>(true))
        for (const kit::SceneEvent::Binding& binding : enemy->onDeath.Bindings()) {
            const engine::Component* target = binding.target.Get();
            if (!target || !target->HasOperation(binding.operation))
                unanswered.push_back("death of '" + enemy->Object().Name() + "': " +
                                     (target ? Named(*target, binding.operation) : "no target"));
        }
    return unanswered;
}

std::vector<std::string> ShippedSceneNames() {
    testing_support::TestEngine t;
    content::RegisterScenes(t.Engine());
    return t->SceneNames();
}

TEST(ShippedScenes, CallEveryOperationByANameItsTargetHas) {
    const std::vector<std::string> scenes = ShippedSceneNames();
    ASSERT_GE(scenes.size(), 6u);
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        testing_support::TestEngine t;
        content::RegisterScenes(t.Engine());
        // The way the game comes to every scene: through the first one and its long-lived
        // objects.
        t->LoadScene(content::kFirstScene);
        t.Step(2);
        t->LoadScene(scene);
        t.Step(3);
        ASSERT_EQ(t->CurrentSceneName(), scene);

        EXPECT_EQ(UnansweredNames(t.Engine()), std::vector<std::string>{});
        for (const engine::CaptureSink::Line& line : t.Log().Lines())
            EXPECT_EQ(line.text.find("has no operation"), std::string::npos) << line.text;
    }
}

TEST(ShippedScenes, TheTwoModePlayersLethalHitIsAnsweredByTheMissionController) {
    testing_support::TestEngine t;
    content::RegisterScenes(t.Engine());
    t->LoadScene(content::kTwoModeScene);
    t.Step(2);
    std::vector<kit::Player*> players = t->FindAll<kit::Player>(true);
    ASSERT_FALSE(players.empty());
    for (const kit::Player* player : players) {
        bool answered = false;
        const engine::SceneObject& object = player->Object();
        for (std::size_t i = 0; i < object.ComponentCount(); ++i)
            answered = answered || object.ComponentAt(i).HasOperation("Die");
        EXPECT_TRUE(answered) << object.Name();
    }
}

} // namespace
