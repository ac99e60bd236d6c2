// Power cuts while the game plays: the game starts as the program starts it, in a new data
// folder on a disk that knows what of it is durable, and plays a mission, buys a weapon and
// turns the sound off. Before every change of the disk, every image a power cut there may leave
// is loaded as the next start loads it: it must hold the last completed save, or the one being
// written, never an older one, and never nothing once a save has completed.
#include "app/GameStart.h"
#include "app/HeadlessLoop.h"
#include "app/ScriptDriver.h"
#include "content/ServicesContent.h"
#include "platform/engine/Configuration.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/StoreFile.h"
#include "platform/net/FileAddress.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ModelDisk.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::DiskImage;
using testing_support::Durability;
using testing_support::ModelDisk;

const std::filesystem::path kHome = "/home/player";
const std::filesystem::path kDataFolder = kHome / ".local/share/fps-missions";
const std::filesystem::path kStorePath = kDataFolder / "preferences.json";

// The first run: sound off in the settings, four missions won, the shotgun bought with their 300
// coins.
constexpr const char* kFirstRun = R"(wait 3
press SettingButton
wait 0.5
switch sfx off
switch music off
press SettingBackButton
wait 1
press PlayBtn
wait 1.5
press LoadNextLevel
wait 1.5
press SelectBtn
wait 3
kill all
wait 5
press NextBtn
wait 4
kill all
wait 5
press NextBtn
wait 4
kill all
wait 5
press NextBtn
wait 4
kill all
wait 5
expect store.kCoins 300
press HomeBtn
wait 4
press PlayBtn
wait 1.5
press LoadNextLevel
wait 1.5
thumb 1
press BuyBtn
expect store.kCoins 0
expect store.Weapon1 1
expect store.IsSFXEnabled 0
)";

// A later run on the same disk: the sound switched, three more missions with the shotgun.
std::string NextRun(const char* sound) {
    return std::string("wait 3\npress SettingButton\nwait 0.5\nswitch sfx ") + sound +
           "\nswitch music " + sound + R"(
press SettingBackButton
wait 1
press PlayBtn
wait 1.5
press LoadNextLevel
wait 1.5
press SelectBtn
wait 3
kill all
wait 5
press NextBtn
wait 4
kill all
wait 5
press NextBtn
wait 4
kill all
wait 5
expect store.kWeaponCurrentID 1
)";
}

// What a start after a power cut may find: the save that completed last (none before the first)
// or the one being written.
struct Allowed {
    std::optional<std::string> completed;
    std::optional<std::string> writing;
};

// Loads one image as the next start would, and says what is wrong with what it found.
std::string CheckStart(Durability durability, const DiskImage& image, const Allowed& allowed) {
    testing_support::LogCapture quiet;
    auto disk = std::make_shared<ModelDisk>(durability, image);
    std::string found;
    try {
        engine::PreferenceStore store(std::make_unique<engine::StoreFile>(kStorePath, disk));
        found = engine::StoreFile::Serialize(store.Entries());
    } catch (const std::exception& failure) {
        return std::string("the start threw: ") + failure.what();
    }
    const std::string nothing = engine::StoreFile::Serialize({});
    if (found == allowed.completed.value_or(nothing)) return {};
    if (allowed.writing && found == *allowed.writing) return {};
    if (found == nothing) return "nothing after a completed save";
    return "an older save, or a mix:\n" + found;
}

struct Tally {
    std::size_t cuts = 0;
    std::size_t states = 0;
    std::size_t completedSaves = 0;
    std::vector<std::string> losses;
    // Images already started with the same saves allowed: many cuts leave the same ones.
    std::set<std::string> checked;

    void Check(Durability durability, const DiskImage& image, const Allowed& allowed,
               const std::string& where) {
        ++states;
        std::string key = allowed.completed.value_or("-") + '\0' + allowed.writing.value_or("-");
        for (const std::string& folder : image.folders)
            key += '\0' + folder;
        for (const auto& [path, bytes] : image.files)
            key += '\0' + path + '\0' + std::to_string(bytes.size()) + '\0' + bytes;
        if (!checked.insert(std::move(key)).second) return;
        const std::string problem = CheckStart(durability, image, allowed);
        if (!problem.empty() && losses.size() < 5) losses.push_back(where + ": " + problem);
    }
};

// Starts the game on `start` and plays `play`, checking a cut before every change of the disk
// and one after the end; returns what the disk holds then.
DiskImage PlayRecorded(Durability durability, const DiskImage& start, const std::string& play,
                       Tally& tally) {
    const std::filesystem::path source = FPS_SOURCE_DIR;
    auto disk = std::make_shared<ModelDisk>(durability, start, 20261224);
    Allowed allowed;
    disk->OnChange([&](std::string_view operation) {
        ++tally.cuts;
        for (const DiskImage& image : disk->AfterPowerCut())
            tally.Check(durability, image, allowed, "cut before " + std::string(operation));
    });

    // The start as the program makes it.
    EXPECT_TRUE(engine::EnsureFolder(*disk, kDataFolder));
    auto store = std::make_unique<engine::PreferenceStore>(
        std::make_unique<engine::StoreFile>(kStorePath, disk));
    if (!store->Entries().empty())
        allowed.completed = engine::StoreFile::Serialize(store->Entries());
    store->SetWriteWatcher([&](const engine::StoreEntries& entries, bool written) {
        if (written) {
            allowed = {engine::StoreFile::Serialize(entries), std::nullopt};
            ++tally.completedSaves;
        } else {
            allowed.writing = engine::StoreFile::Serialize(entries);
        }
    });
    engine::EngineSettings settings;
    settings.seed = 7;
    settings.store = std::move(store);
    settings.config = engine::Configuration::Load(source / "config/fps-missions.json");
    settings.config.Set(content::kVersionFileUrlSetting,
                        net::FileAddress(source / "config/version.json"));
    engine::Engine game(std::move(settings));
    // The game's own log and event files go to a real folder; only the store is on the model.
    testing_support::TempFolder logs;
    LogTail& tail = StartGame(game, logs.Path());
    HeadlessLoop loop(game, std::nullopt);
    const ScriptDriver::Parsed script = ScriptDriver::Parse(play);
    EXPECT_EQ(script.error, "");
    std::ostringstream out;
    EXPECT_EQ(ScriptDriver(game, loop, tail, out).Run(script.commands), 0) << out.str();
    game.Flush();
    disk->OnChange({});

    // And a cut once everything is written.
    for (const DiskImage& image : disk->AfterPowerCut())
        tally.Check(durability, image, allowed, "cut at the end");
    return disk->Now();
}

TEST(PowerLoss, EveryStartAfterACutFindsTheLastSaveOrTheOneInFlight) {
    std::size_t states = 0;
    for (Durability durability : {Durability::OrderedJournal, Durability::WeakFolders}) {
        const char* name =
            durability == Durability::OrderedJournal ? "ordered journal" : "weak folders";
        SCOPED_TRACE(name);
        Tally tally;
        DiskImage disk;
        for (const char* folder : {"/home", "/home/player", "/home/player/.local"})
            disk.folders.insert(folder);
        disk = PlayRecorded(durability, disk, kFirstRun, tally);
        for (const char* sound : {"on", "off", "on", "off"})
            disk = PlayRecorded(durability, disk, NextRun(sound), tally);
        std::cout << "power loss, " << name << ": " << tally.states << " states after "
                  << tally.cuts << " cuts over " << tally.completedSaves << " saves ("
                  << tally.checked.size() << " different starts)\n";
        EXPECT_GE(tally.completedSaves, 5u) << "the play saved less than it should";
        for (const std::string& loss : tally.losses)
            ADD_FAILURE() << loss;
        states += tally.states;
    }
    EXPECT_GE(states, 2000u);
}

} // namespace
