// The background-sound holder: the first one survives later scenes, their copies remove their
// own objects, and Instance stays the first.
#include "audio/BGSound.h"
#include "platform/engine/Engine.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TestEngine;

// Two registered scenes each build a BGSound, so every load after the first brings in a second
// holder; one frame later the test counts the holders and compares the survivor with the pointer
// taken after the first load.
TEST(BGSoundTest, TheFirstHolderSurvivesLaterScenesAndTheirCopiesGiveWay) {
    TestEngine t;
    for (const char* scene : {"MainMenu", "GamePlay"}) {
        t->RegisterScene(scene, [](engine::SceneBuild& b) {
            b.Object("Ambience").Add<BGSound>();
            b.Object("Scenery");
        });
    }
    EXPECT_EQ(BGSound::Instance(), nullptr);
    t->LoadScene("MainMenu");
    t.Step();
    engine::Ref<BGSound> first(BGSound::Instance());
    ASSERT_TRUE(first);

    for (const char* scene : {"GamePlay", "MainMenu"}) {
        SCOPED_TRACE(scene);
        t->LoadScene(scene);
        t.Step();
        // Scenery shares the scene with the copy but not its object, so it must still be there
        // once the copy has gone.
        ASSERT_NE(t->FindObject("Scenery"), nullptr);
        const auto holders = t->FindAll<BGSound>(true);
        ASSERT_EQ(holders.size(), 1u);
        EXPECT_EQ(holders[0], first.Get());
        EXPECT_EQ(BGSound::Instance(), first.Get());
    }
}

} // namespace
