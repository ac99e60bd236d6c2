// The progress record and the settings flags over the store: keys, defaults at read, fresh
// reads on every get, and Score, the one value that lives in memory only.
#include "state/GameData.h"
#include "state/GameController.h"
#include "state/SettingController.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using testing_support::TestEngine;

// Pointers to members let one test body run over each property in turn. The key is spelled out
// here as text, so a key changed in GameData alone makes the loops fail; saved progress is found
// only under these names.
struct IntProperty {
    const char* key;
    int defaultValue;
    int (GameData::*get)();
    void (GameData::*set)(int);
};
// The levels fall back to 1 and the other two to 0, so the default has to travel with each row.
const IntProperty kIntProperties[] = {
    {"kCurrentLevel", 1, &GameData::CurrentLevel, &GameData::SetCurrentLevel},
    {"kHighestLevel", 1, &GameData::HighLevel, &GameData::SetHighLevel},
    {"kWeaponCurrentID", 0, &GameData::SelectedWeaponId, &GameData::SetSelectedWeaponId},
    {"kHighScore", 0, &GameData::HighScore, &GameData::SetHighScore},
};

// No default column is needed, because a text property that was never set reads as the empty
// string.
struct TextProperty {
    const char* key;
    std::string (GameData::*get)();
    void (GameData::*set)(std::string_view);
};
const TextProperty kTextProperties[] = {
    {"kLevelStatus", &GameData::LevelStatus, &GameData::SetLevelStatus},
    {"kPlayerName", &GameData::PlayerName, &GameData::SetPlayerName},
    {"kTotalTime", &GameData::TotalTime, &GameData::SetTotalTime},
    {"kCurrentEnv", &GameData::CurrentEnv, &GameData::SetCurrentEnv},
};

TEST(GameData, AFreshInstallationStartsAtMissionOneWithWeaponZeroAndNoOutcome) {
    TestEngine t;
    GameData data;
    EXPECT_EQ(data.CurrentLevel(), 1);
    EXPECT_EQ(data.HighLevel(), 1);
    EXPECT_EQ(data.SelectedWeaponId(), 0);
    EXPECT_EQ(data.Score(), 0);
    EXPECT_EQ(data.HighScore(), 0);
    EXPECT_EQ(data.LevelStatus(), "");
    EXPECT_EQ(data.PlayerName(), "");
    EXPECT_EQ(data.TotalTime(), "");
    EXPECT_EQ(data.CurrentEnv(), "");
    // A getter that stored its default on first read would leave an entry here.
    EXPECT_TRUE(t->Store().Entries().empty()) << "reads write nothing";
}

TEST(GameData, IntegerPropertiesWriteTheirOwnKeyAndSeeEveryOtherWriter) {
    for (const IntProperty& p : kIntProperties) {
        SCOPED_TRACE(p.key);
        // A new engine for each row starts with an empty store, so the count of one entry below
        // belongs to this property alone.
        TestEngine t;
        GameData data;
        (data.*p.set)(7);
        EXPECT_EQ(t->Store().Entries().size(), 1u);
        EXPECT_EQ(t->Store().GetText(p.key, "<absent>"), "7");
        // The write goes past the GameData object. A getter that answered from a remembered 7
        // would fail the next check, which wants 12.
        t->Store().SetText(p.key, "12");
        EXPECT_EQ((data.*p.get)(), 12) << "read fresh, not from the field";
        // An entry that is present but empty counts as unset: kCurrentLevel reads 1 again and
        // kHighScore reads 0.
        t->Store().SetText(p.key, "");
        EXPECT_EQ((data.*p.get)(), p.defaultValue);
    }
}

// A damaged or hand-edited file: the entry reads as absent with one error line naming it, and
// the text stays in the store until the game writes that key.
TEST(GameData, AStoredIntegerThatDoesNotParseReadsAsAbsentWithAnErrorNamingTheKey) {
    for (const IntProperty& p : kIntProperties) {
        SCOPED_TRACE(p.key);
        TestEngine t;
        GameData data;
        t->Store().SetText(p.key, "abc");
        // This is the only read before the lines are counted, so the single error expected below
        // is the one for this get.
        EXPECT_EQ((data.*p.get)(), p.defaultValue);
        std::size_t errors = 0;
        // The key is looked for together with its quotes, so a longer key that contains it would
        // not match, and the bad text must stand in the same line.
        for (const auto& line : t.Log().Lines())
            if (line.level == engine::LogLevel::Error &&
                line.text.find(std::string("\"") + p.key + "\"") != std::string::npos &&
                line.text.find("abc") != std::string::npos)
                ++errors;
        EXPECT_EQ(errors, 1u);
        EXPECT_EQ(t->Store().GetText(p.key, "<absent>"), "abc");
        (data.*p.set)(4);
        // Writing the key replaces the damaged text, and the property works again without any
        // other repair.
        EXPECT_EQ((data.*p.get)(), 4);
    }
    TestEngine t;
    t->Store().SetText("kSfx", "on");
    EXPECT_TRUE(SettingController().IsSfxEnabled()) << "a flag that does not parse is its default";
}

TEST(GameData, TextPropertiesWriteTheirOwnKeyAndSeeEveryOtherWriter) {
    for (const TextProperty& p : kTextProperties) {
        SCOPED_TRACE(p.key);
        TestEngine t;
        GameData data;
        (data.*p.set)("Complete");
        EXPECT_EQ(t->Store().Entries().size(), 1u);
        EXPECT_EQ(t->Store().GetText(p.key, "<absent>"), "Complete");
        t->Store().SetText(p.key, "port");
        EXPECT_EQ((data.*p.get)(), "port");
        (data.*p.set)("");
        // The fallback "<absent>" tells the two cases apart: a removed entry would return it, a
        // stored empty text returns "".
        EXPECT_EQ(t->Store().GetText(p.key, "<absent>"), "");
        EXPECT_EQ((data.*p.get)(), "");
    }
}

TEST(GameData, ACurrentLevelSetThroughOneRecordReadsBackThroughANewOne) {
    TestEngine t;
    // Both records are temporaries, so the 3 can reach the second one only through the store.
    GameData().SetCurrentLevel(3);
    EXPECT_EQ(GameData().CurrentLevel(), 3);
}

TEST(GameData, ScoreStaysInMemoryAndIsLostWithARestartWhileProgressIsKept) {
    // Declared before the engines, so the folder is destroyed after them and outlives every store
    // that uses the file.
    testing_support::TempFolder folder;
    const auto path = folder / "preferences.json";
    // Each call opens a new store on the same path, which is what a restart of the game amounts
    // to.
    auto fileStore = [&] {
        return std::make_unique<engine::PreferenceStore>(std::make_unique<engine::StoreFile>(path));
    };
    {
        // The inner block destroys the first engine and its store before the second one opens the
        // file.
        TestEngine t(1, 0.02, fileStore());
        t->CreateObject("GameController").Add<GameController>();
        GameData& data = GameController::Instance()->GetGameData();
        data.SetScore(10);
        EXPECT_TRUE(t->Store().Entries().empty()) << "Score has no key";
        data.SetCurrentLevel(4);
        t.Step();
        // Score survives a step and a new call of Instance, so it is lost through the restart and
        // not earlier.
        EXPECT_EQ(GameController::Instance()->GetGameData().Score(), 10);
    }
    TestEngine t(1, 0.02, fileStore());
    t->CreateObject("GameController").Add<GameController>();
    GameData& data = GameController::Instance()->GetGameData();
    EXPECT_EQ(data.Score(), 0);
    EXPECT_EQ(data.CurrentLevel(), 4);
}

TEST(SettingController, BothFlagsDefaultToOnAndAreStoredUnderTheirOwnKeys) {
    struct Flag {
        const char* key;
        bool (SettingController::*get)();
        void (SettingController::*set)(bool);
        const char* otherKey;
        bool (SettingController::*getOther)();
    };
    // Each row names the other flag too, so the loop can check that switching one off neither
    // writes nor changes its neighbour.
    const Flag flags[] = {
        {"kSfx", &SettingController::IsSfxEnabled, &SettingController::SetIsSfxEnabled, "kMusic",
         &SettingController::IsMusicEnabled},
        {"kMusic", &SettingController::IsMusicEnabled, &SettingController::SetIsMusicEnabled,
         "kSfx", &SettingController::IsSfxEnabled},
    };
    for (const Flag& f : flags) {
        SCOPED_TRACE(f.key);
        TestEngine t;
        SettingController settings;
        EXPECT_TRUE((settings.*f.get)());
        (settings.*f.set)(false);
        EXPECT_EQ(t->Store().GetText(f.key, "<absent>"), "0");
        EXPECT_FALSE((settings.*f.get)());
        SettingController another;
        EXPECT_FALSE((another.*f.get)()) << "the store holds it, not the object";
        EXPECT_FALSE(t->Store().Has(f.otherKey));
        EXPECT_TRUE((settings.*f.getOther)());
        (settings.*f.set)(true);
        EXPECT_EQ(t->Store().GetText(f.key, "<absent>"), "1");
        // "2" is a number but not 1, so the flag is off. Text that is no number, such as "on" in
        // the test above, gives the default instead, which is on.
        t->Store().SetText(f.key, "2");
        EXPECT_FALSE((settings.*f.get)()) << "only a stored 1 is on";
    }
}

} // namespace
