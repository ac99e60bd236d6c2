// The reload comparison the soak runs after every mission: a file that matches says nothing, and
// each way a file can differ from the running store names the key and both sides.
#include "tests/soak/StoreFileCheck.h"
#include "platform/engine/StoreFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes chosen entries to a preferences file in a temporary folder and compares the whole report
// text with the expected one, so wording, order and line ends are all pinned. The running entries
// stay the same while the file's entries vary from case to case.
TEST(StoreFileCheck, NamesEachKeyThatReloadsOtherwise) {
    const engine::StoreEntries running{
        {"kCoins", std::string("150")}, {"kHighestLevel", std::string("3")}, {"volume", 0.25f}};
    // The last case also pins the order of lines: "Weapon1" comes before "kHighestLevel" because
    // strings sort by character code and capitals precede small letters.
    const struct {
        const char* name;
        engine::StoreEntries file;
        std::string differences;
    } cases[] = {
        {"the same entries", running, ""},
        {"a value changed",
         {{"kCoins", std::string("75")}, {"kHighestLevel", std::string("3")}, {"volume", 0.25f}},
         "kCoins: text \"150\" in the game, text \"75\" in the file\n"},
        {"a type changed",
         {{"kCoins", 150}, {"kHighestLevel", std::string("3")}, {"volume", 0.25f}},
         "kCoins: text \"150\" in the game, int 150 in the file\n"},
        {"an entry lost and one left over",
         {{"kCoins", std::string("150")}, {"volume", 0.25f}, {"Weapon1", std::string("1")}},
         "Weapon1: absent from the game, text \"1\" in the file\n"
         "kHighestLevel: text \"3\" in the game, absent from the file\n"},
    };
    for (const auto& c : cases) {
        testing_support::TempFolder folder;
        engine::StoreFile file(folder / "preferences.json");
        std::string error;
        // Without a written file the comparison would report every key as lost and hide the real
        // cause, so a failed write ends the test.
        ASSERT_TRUE(file.Write(c.file, error)) << c.name << ": " << error;
        EXPECT_EQ(StoreFileCheck::Differences(running, folder / "preferences.json"), c.differences)
            << c.name;
    }
}

// The path is never written, so the reload must give an empty store instead of failing, and the
// one running key takes the absent branch.
TEST(StoreFileCheck, AMissingFileLosesEveryEntry) {
    testing_support::TempFolder folder;
    EXPECT_EQ(
        StoreFileCheck::Differences({{"kCoins", std::string("75")}}, folder / "preferences.json"),
        "kCoins: text \"75\" in the game, absent from the file\n");
}

} // namespace
