// Level selection: the lock rule and the current-mission marker from storage each time the view
// is shown, a click moving the marker and storing the mission, clicks on names that are no
// mission button, and the two ways out with their interstitial and screen change.
#include "screens/LevelSelection.h"
#include "ads/PrimaryInterstitial.h"
#include "tests/screens/MenuWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace screens_testing;
using Missions = std::vector<int>;

// MenuWorld takes its options at construction, so the choice of ads has to be made before a world
// exists.
MenuOptions WithAds(bool ads) {
    MenuOptions options;
    options.ads = ads;
    return options;
}

// Inheriting the world lets test bodies use its members directly. Missions a test needs in storage
// are set before Load, because the locks and the marker are worked out when the view is shown.
struct LevelSelectionTest : ::testing::Test, MenuWorld {
    void Load() {
        LoadMenu();
        ToLevelSelection();
    }
    void Click(int mission) {
        // A failed assertion here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(Mission(mission).Get<engine::ButtonWidget>()->Click()) << mission;
    }
    // Hides and reopens the view directly, going around the controller, so no fade or one-second
    // wait is involved.
    void ShowAgain() {
        levels->Object().SetActive(false);
        levels->Open();
    }
};

// Both ends are included: Range(1, 3) gives 1, 2, 3. A last below first gives an empty list.
Missions Range(int first, int last) {
    Missions all;
    for (int n = first; n <= last; ++n)
        all.push_back(n);
    return all;
}

TEST(LevelSelectionShown, UnlocksUpToTheHighestMissionAndMarksTheCurrentOne) {
    struct Case {
        const char* name;
        // Absent and 0 are different cases: with no current mission stored the marker falls on 1,
        // while a stored 0 marks nothing.
        std::optional<int> high, current; // none: never stored
        Missions unlocked, marked;
        const char* storedHigh = nullptr; // the text of a damaged or hand-edited file
    };
    // The two values are treated differently when out of range: a highest of 25 still unlocks all
    // 20 buttons, but a current of 21 marks none instead of moving to 20. The last row shows that
    // the marker ignores the locks: mission 2 is marked although only 1 is unlocked.
    const Case cases[] = {
        {"empty storage", std::nullopt, std::nullopt, {1}, {1}},
        {"missions 1 to 4 completed", 5, 5, Range(1, 5), {5}},
        {"highest beyond the buttons", 25, 3, Range(1, 20), {3}},
        {"current below the buttons", 5, 0, Range(1, 5), {}},
        {"current beyond the buttons", 5, 21, Range(1, 5), {}},
        {"a highest mission that is no number", std::nullopt, 2, {1}, {2}, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row keeps one row's stored missions out of the next, which the
        // "never stored" rows depend on.
        MenuWorld w;
        if (c.high) w.Data().SetHighLevel(*c.high);
        // This tests whether a value is present, not whether it is nonzero, so the row with 0 does
        // store it.
        if (c.current) w.Data().SetCurrentLevel(*c.current);
        if (c.storedHigh) w.t->Store().SetText("kHighestLevel", c.storedHigh);
        w.LoadMenu();
        w.ToLevelSelection();
        EXPECT_EQ(w.Unlocked(), c.unlocked);
        EXPECT_EQ(w.Marked(), c.marked);
    }
}

TEST_F(LevelSelectionTest, ShowingTheViewAgainGivesTheSameButtonsLabelsAndLocks) {
    Data().SetHighLevel(3);
    Load();
    const auto labels = [this] {
        std::vector<std::string> all;
        for (int n = 1; n <= kMissions; ++n) {
            const std::string number = std::to_string(n);
            // For mission 7 the path is LevelSelection/LevelHolder/7/Label7.
            all.push_back(Text("LevelSelection/LevelHolder/" + number + "/Label" + number));
        }
        return all;
    };
    const std::vector<std::string> first = labels();
    // Checking both ends first keeps the later comparison from passing on two equally wrong lists.
    EXPECT_EQ(first.front(), "1");
    EXPECT_EQ(first.back(), "20");
    ShowAgain();
    // Appending on the second showing would leave 40.
    EXPECT_EQ(levels->levels.size(), 20u) << "rebuilt, not appended";
    EXPECT_EQ(labels(), first);
    EXPECT_EQ(Unlocked(), Range(1, 3));
    EXPECT_EQ(Marked(), Missions{1});
}

TEST_F(LevelSelectionTest, AClickMovesTheMarkerAndStoresTheMissionWithoutAClick) {
    Data().SetHighLevel(5);
    Data().SetCurrentLevel(5);
    Load();
    const int clicks = Clicks();
    Click(2);
    EXPECT_EQ(Marked(), Missions{2});
    EXPECT_EQ(Data().CurrentLevel(), 2);
    EXPECT_EQ(levels->levelNumber, 2);

    // A repeated click must not toggle the marker off.
    Click(2); // the current mission again
    EXPECT_EQ(Marked(), Missions{2});
    EXPECT_EQ(Data().CurrentLevel(), 2);
    EXPECT_EQ(Clicks(), clicks) << "no click sound on a mission";
    // With 5 as the highest, 6 is the first locked mission. The button is clicked directly because
    // the Click helper demands success.
    EXPECT_FALSE(Mission(6).Get<engine::ButtonWidget>()->Click()) << "locked";

    Press("LoadNextLevel"); // continuing plays the clicked mission
    t.Advance(1.0);
    EXPECT_TRUE(weapons->IsShown());
    Press("SelectBtn");
    t.Advance(1.0); // behind the loading screen
    EXPECT_EQ(t->CurrentSceneName(), "GamePlay");
    EXPECT_EQ(Data().CurrentLevel(), 2);
}

TEST_F(LevelSelectionTest, AClickedNameThatIsNoMissionButtonChangesNothing) {
    Data().SetHighLevel(5);
    Data().SetCurrentLevel(4);
    Load();
    // A valid click first brings the marker, storage and levelNumber to 3, distinct from the
    // stored 4 and from the 2 that a lenient reading of "2a" or " 2" would give.
    Click(3);
    for (const char* name : {"two", "2a", " 2", "", "0", "21", "-1", "99999999999"}) {
        SCOPED_TRACE(std::string("'") + name + "'");
        engine::SceneObject& stray = t->CreateObject(name);
        // No argument is bound, so the object's name is all that differs between rounds.
        stray.Add<engine::ButtonWidget>().Bind(*levels, "OnLevelClick");
        const int warnings = static_cast<int>(t.Log().Lines().size());
        ASSERT_TRUE(stray.Get<engine::ButtonWidget>()->Click());
        EXPECT_EQ(Marked(), Missions{3});
        EXPECT_EQ(Data().CurrentLevel(), 3);
        EXPECT_EQ(levels->levelNumber, 3);
        EXPECT_EQ(static_cast<int>(t.Log().Lines().size()), warnings + 1) << "said so";
        t->Destroy(stray);
    }
}

TEST(LevelSelectionWayOut, AsksForThePrimaryInterstitialAndSwitchesAfterTheClick) {
    struct Case {
        const char* handler;
        const char* shown;
    };
    for (const Case c : {Case{"LoadNextLevel", "WeaponSelection"}, Case{"BackBtn", "Menu"}}) {
        for (bool ads : {true, false}) {
            SCOPED_TRACE(std::string(c.handler) + (ads ? " with ads" : " without ads"));
            MenuWorld w(WithAds(ads));
            w.LoadMenu();
            w.ToLevelSelection();
            // The interstitial is dereferenced only when ads are on; a null pointer stands for the
            // run without them.
            PrimaryInterstitial* inter = ads ? &*w.facade->primaryInterstitial : nullptr;
            if (inter) {
                inter->RequestInterstitial();
                inter->interstitial->ReportLoaded();
                w.t.Step();
                // The step above used up a frame, so the clock restarts to put the press at 0.
                w.timeline.Restart();
            }
            const int clicks = w.Clicks();
            w.Press(c.handler);
            EXPECT_EQ(w.Clicks(), clicks + 1);
            if (inter) {
                EXPECT_TRUE(inter->interstitial->IsShowing());
            }
            w.t.Advance(0.98);
            w.t.Step();
            // The same timeline is expected with and without ads: a showing interstitial does not
            // delay the screen change.
            EXPECT_EQ(w.timeline.Entries(),
                      (Entries{"0 fadeOut", "1000 hide LevelSelection",
                               std::string("1000 show ") + c.shown, "1000 fadeIn"}));
        }
    }
}

} // namespace
