// The last good copy a start makes of the file it read: a power cut while it is made never
// leaves a damaged copy, and a copy that is damaged anyway is made again at the next start.
#include "platform/engine/PreferenceStore.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ModelDisk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::PreferenceStore;
using engine::StoreEntries;
using engine::StoreFile;
using testing_support::DiskImage;
using testing_support::Durability;
using testing_support::ModelDisk;

const std::string kFile = "/data/preferences.json";
const std::string kLastGood = "/data/preferences.last-good.json";

std::string Good() {
    return StoreFile::Serialize(
        {{"kCoins", std::string("150")}, {"kHighestLevel", std::string("4")}});
}

// Every copy a cut may leave is whole: it reads as the file it was made from.
void ExpectEveryLastGoodWhole(const DiskImage& image, const std::string& where) {
    const auto copy = image.files.find(kLastGood);
    if (copy == image.files.end()) return;
    StoreEntries entries;
    std::string error;
    EXPECT_TRUE(StoreFile::Parse(copy->second, entries, error) &&
                StoreFile::Serialize(entries) == Good())
        << where << ": a last good copy that is not the file read: " << error;
}

TEST(StoreLastGood, ACutWhileTheCopyIsMadeNeverLeavesADamagedOne) {
    for (Durability durability : {Durability::OrderedJournal, Durability::WeakFolders}) {
        SCOPED_TRACE(durability == Durability::OrderedJournal ? "ordered" : "weak");
        auto disk =
            std::make_shared<ModelDisk>(durability, DiskImage{{"/data"}, {{kFile, Good()}}});
        std::size_t cuts = 0;
        disk->OnChange([&](std::string_view operation) {
            ++cuts;
            for (const DiskImage& image : disk->AfterPowerCut())
                ExpectEveryLastGoodWhole(image, "before " + std::string(operation));
        });
        testing_support::LogCapture quiet;
        PreferenceStore store(std::make_unique<StoreFile>(kFile, disk));
        disk->OnChange({});
        EXPECT_GT(cuts, 0u);
        for (const DiskImage& image : disk->AfterPowerCut())
            ExpectEveryLastGoodWhole(image, "after the start");
        EXPECT_TRUE(disk->Now().files.contains(kLastGood));
    }
}

TEST(StoreLastGood, ADamagedCopyIsSetAsideAndMadeAgain) {
    for (const std::string& damaged : {std::string(40, '\0'), Good().substr(0, 20)}) {
        auto disk = std::make_shared<ModelDisk>(
            Durability::WeakFolders, DiskImage{{"/data"}, {{kFile, Good()}, {kLastGood, damaged}}});
        testing_support::LogCapture log;
        PreferenceStore store(std::make_unique<StoreFile>(kFile, disk));
        const DiskImage now = disk->Now();
        EXPECT_EQ(now.files.at(kLastGood), Good());
        EXPECT_EQ(log.Count(engine::LogLevel::Error, kLastGood, "is unusable"), 1u);
        std::size_t aside = 0;
        for (const auto& [path, bytes] : now.files)
            if (path.starts_with(kLastGood + ".broken-") && bytes == damaged) ++aside;
        EXPECT_EQ(aside, 1u) << "the damaged copy is kept aside as it was";
    }
}

} // namespace
