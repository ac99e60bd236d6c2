/*
 * Copies a template object and checks what the copy takes along: references into the template's
 * own tree come out pointing into the copy, references to outside objects stay, and field values
 * and the tag carry over. The fixture registers a scene with a player and an enemy template, loads
 * it and steps a frame, so a test starts with both standing. The pointers it keeps are filled in
 * by the scene builder and are good only while that scene is loaded.
 */
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TestEngine;

// An enemy whose health-bar ref points at its own child, and whose target points outside.
struct Enemy : engine::ComponentOf<Enemy> {
    float hitPoints = 100;
    engine::Ref<engine::SceneObject> healthBar;
    engine::Ref<engine::SceneObject> target;
    int created = 0;
    void OnCreated() override { ++created; }
    // Hands both refs to the map without telling them apart. The map redirects the one that names
    // a child of the template and leaves the one that names the player.
    void RemapRefs(const engine::RefMap& map) override {
        map.Remap(healthBar);
        map.Remap(target);
    }
};

struct CopyTest : ::testing::Test {
    TestEngine t;
    engine::SceneObject* player = nullptr;
    engine::SceneObject* enemyTemplate = nullptr;
    CopyTest() {
        t->RegisterScene("s", [this](engine::SceneBuild& b) {
            player = &b.Object("Player");
            enemyTemplate = &b.Template("Enemy");
            enemyTemplate->SetTag("Enemy");
            enemyTemplate->SetPosition({1, 2, 3});
            auto& bar = enemyTemplate->AddChild("Bar");
            bar.AddChild("Fill");
            auto& enemy = enemyTemplate->Add<Enemy>();
            enemy.hitPoints = 80;
            enemy.healthBar = bar;
            enemy.target = *player;
        });
        t->LoadScene("s");
        t.Step();
    }
};

TEST_F(CopyTest, RefsInsideTheTemplatePointAtTheCopyAndRefsOutsideStay) {
    auto& copy = t->Copy(*enemyTemplate, {5, 0, 5}, engine::Quaternion::Identity());
    auto* enemy = copy.Get<Enemy>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->hitPoints, 80);
    // Compared by address: the template's own bar has the same name, so a name check would not
    // notice a missed remap.
    EXPECT_EQ(enemy->healthBar.Get(), &copy.Child(0));
    EXPECT_EQ(enemy->target.Get(), player);
    EXPECT_EQ(copy.Child(0).Child(0).Name(), "Fill");
    EXPECT_EQ(copy.Tag(), "Enemy");
    EXPECT_EQ(copy.Position(), (engine::Vector3{5, 0, 5}));
    EXPECT_EQ(enemy->created, 1);
    EXPECT_TRUE(copy.IsLive());
}

TEST_F(CopyTest, ACopyInPlaceStandsWhereTheTemplateStands) {
    auto& copy = t->Copy(*enemyTemplate);
    EXPECT_EQ(copy.Position(), (engine::Vector3{1, 2, 3}));
}

TEST_F(CopyTest, TemplatesNeverRunAndAreNotFound) {
    EXPECT_EQ(enemyTemplate->Get<Enemy>()->created, 0);
    EXPECT_FALSE(enemyTemplate->IsLive());
    EXPECT_EQ(t->FindObject("Enemy"), nullptr);
    EXPECT_TRUE(t->FindAll<Enemy>(true).empty());
    // Two copies give a count of 2, not 3, because the template itself is left out of the search.
    t->Copy(*enemyTemplate);
    t->Copy(*enemyTemplate);
    EXPECT_EQ(t->FindAll<Enemy>().size(), 2u);
}

TEST_F(CopyTest, TemplatesGoWithTheirScene) {
    // A Ref turns false once its object is gone, which the fixture's plain pointer could not show.
    engine::Ref<engine::SceneObject> templateRef(enemyTemplate);
    t->RegisterScene("other", [](engine::SceneBuild&) {});
    t->LoadScene("other");
    t.Step();
    EXPECT_FALSE(templateRef);
}

} // namespace
