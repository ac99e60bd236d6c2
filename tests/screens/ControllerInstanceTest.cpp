// How both view controllers are found: by the exact object name in the current scene, found
// again after the scene was replaced, and none when the scene has no such object.
#include "screens/GameViewController.h"
#include "screens/UIViewController.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using testing_support::TestEngine;

template <class Controller>
struct ControllerInstanceTest : ::testing::Test {
    TestEngine t;
    static const char* Name() {
        return std::is_same_v<Controller, UIViewController> ? "UIViewController"
                                                            : "GameViewController";
    }
    // A scene holding the controller on an object of the given name.
    void Scene(const char* scene, const char* objectName) {
        t->RegisterScene(
            scene, [objectName](engine::SceneBuild& b) { b.Object(objectName).Add<Controller>(); });
    }
    Controller* Load(const char* scene) {
        t->LoadScene(scene);
        t.Step();
        return t->template FindFirst<Controller>();
    }
};

using Controllers = ::testing::Types<UIViewController, GameViewController>;
TYPED_TEST_SUITE(ControllerInstanceTest, Controllers);

TYPED_TEST(ControllerInstanceTest, IsTheCurrentScenesControllerAfterTheSceneWasReplaced) {
    this->Scene("First", this->Name());
    this->Scene("Second", this->Name());
    TypeParam* first = this->Load("First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TypeParam::Instance(), first);

    TypeParam* second = this->Load("Second");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(TypeParam::Instance(), second);
}

TYPED_TEST(ControllerInstanceTest, IsNoneWhenNoObjectOfThatNameHoldsOne) {
    EXPECT_EQ(TypeParam::Instance(), nullptr) << "nothing loaded";
    this->Scene("Misnamed", "ViewController");
    this->t->RegisterScene("Bare", [](engine::SceneBuild& b) { b.Object(TestFixture::Name()); });
    for (const char* scene : {"Misnamed", "Bare"}) {
        this->Load(scene);
        EXPECT_EQ(TypeParam::Instance(), nullptr) << scene;
    }
}

} // namespace
