// The power-cut disk of the store's tests: what a cut may leave under each durability rule, so
// a test passing on it means the store would survive the cut.
#include "tests/support/ModelDisk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

using testing_support::DiskImage;
using testing_support::Durability;
using testing_support::ModelDisk;

// The bytes of /data/file in each image after a cut ("-" where there is no such file).
std::set<std::string> FileAfterCut(const ModelDisk& disk) {
    // A cut has several possible outcomes, and a set merges those that look alike for this file.
    // An empty string means the file exists with no bytes, which is different from "-".
    std::set<std::string> found;
    for (const DiskImage& image : disk.AfterPowerCut()) {
        const auto it = image.files.find("/data/file");
        found.insert(it == image.files.end() ? "-" : it->second);
    }
    return found;
}

// Flushing here covers the file itself; its entry in the folder is flushed separately through
// SyncFolder. The error codes convert to true on failure, hence ASSERT_FALSE. A failed assertion
// leaves only this helper, not the case that called it.
void Write(ModelDisk& disk, const std::string& bytes, bool flush) {
    std::error_code error;
    const auto out = disk.Create("/data/file", error);
    ASSERT_TRUE(out) << error.message();
    ASSERT_FALSE(out->Write(bytes));
    if (flush) {
        ASSERT_FALSE(out->Sync());
    }
}

TEST(ModelDisk, ACutLeavesWhatEachRuleAllows) {
    // Ten bytes give every partial write a length from 1 to 9, while the zeroed outcome keeps the
    // full length and so is not taken for a torn one.
    const std::string bytes = "0123456789";
    struct Case {
        const char* name;
        Durability durability;
        std::function<void(ModelDisk&)> steps;
        bool anyTorn;                      // some image holds a strict, non-empty prefix
        std::set<std::string> mustInclude; // among the bytes found
        std::set<std::string> mustExclude;
    };
    const auto make = [](ModelDisk& disk) { ASSERT_FALSE(disk.MakeFolder("/data")); };
    const Case cases[] = {
        {"unflushed bytes: dropped, kept, zeroed or torn",
         Durability::WeakFolders,
         [&](ModelDisk& disk) {
             make(disk);
             // Flushing the root makes /data itself durable, and flushing /data below does the
             // same for the file's name. That rules out "-" and leaves only the unflushed bytes in
             // doubt.
             ASSERT_FALSE(disk.SyncFolder("/"));
             Write(disk, bytes, false);
             ASSERT_FALSE(disk.SyncFolder("/data"));
         },
         true,
         {"", bytes, std::string(10, '\0')},
         {"-"}},
        {"flushed bytes in a folder not flushed may vanish",
         Durability::WeakFolders,
         [&](ModelDisk& disk) {
             make(disk);
             ASSERT_FALSE(disk.SyncFolder("/"));
             // The bytes are flushed but the name is not, so the file is either missing or whole;
             // an empty file is not allowed.
             Write(disk, bytes, true);
         },
         false,
         {"-", bytes},
         {""}},
        {"a folder not flushed into its parent takes its files",
         Durability::WeakFolders,
         [&](ModelDisk& disk) {
             make(disk);
             // The file and its entry in /data are both flushed, but "/" is not. The whole folder
             // can be lost, and the file with it.
             Write(disk, bytes, true);
             ASSERT_FALSE(disk.SyncFolder("/data"));
         },
         false,
         {"-", bytes},
         {""}},
        {"flushed bytes and folders stay",
         Durability::WeakFolders,
         [&](ModelDisk& disk) {
             // All three levels are flushed here: the root, the file and its folder. Leaving out
             // any one of them brings back an outcome of the cases above.
             make(disk);
             ASSERT_FALSE(disk.SyncFolder("/"));
             Write(disk, bytes, true);
             ASSERT_FALSE(disk.SyncFolder("/data"));
         },
         false,
         {bytes},
         {"-", ""}},
        {"in a journal one flush keeps all before it",
         Durability::OrderedJournal,
         [&](ModelDisk& disk) {
             make(disk);
             // No folder is flushed. Under this rule the flush of the file also commits the
             // earlier creation of /data and of the file's name.
             Write(disk, bytes, true);
         },
         false,
         {bytes},
         {"-", ""}},
        {"in a journal, changes after the last flush survive in order",
         Durability::OrderedJournal,
         [&](ModelDisk& disk) {
             make(disk);
             // Nothing is flushed, so the cut may fall before the file exists, after it was
             // created empty, partway through its bytes, or after all of them.
             Write(disk, bytes, false);
         },
         true,
         {"-", "", bytes},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelDisk disk(c.durability, {});
        c.steps(disk);
        const std::set<std::string> found = FileAfterCut(disk);
        for (const std::string& bytesFound : c.mustInclude)
            EXPECT_TRUE(found.contains(bytesFound)) << "missing \"" << bytesFound << "\"";
        for (const std::string& bytesFound : c.mustExclude)
            EXPECT_FALSE(found.contains(bytesFound)) << "allowed \"" << bytesFound << "\"";
        // The marker "-" has one byte and would pass for a prefix, so it is excluded by name. The
        // test goes by length alone.
        const bool torn = std::any_of(found.begin(), found.end(), [&](const std::string& b) {
            return !b.empty() && b != "-" && b.size() < bytes.size();
        });
        EXPECT_EQ(torn, c.anyTorn);
        // Working out the images after a cut must not change the live disk, which still shows the
        // full bytes whether or not they were flushed.
        EXPECT_EQ(disk.Now().files.at("/data/file"), bytes);
    }
}

} // namespace
