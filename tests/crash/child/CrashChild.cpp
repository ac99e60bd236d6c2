// The crash test's child: the game as app/main.cpp runs it headless (its data folder, the real
// scenes, the autoplay playing mission after mission), telling its parent on stdout what the
// store loaded and, before and after each write, what the file is about to hold and holds.
// Runs until killed.
#include "app/Autoplay.h"
#include "app/GameStart.h"
#include "app/HeadlessLoop.h"
#include "platform/engine/Configuration.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/StoreFile.h"
#include "tests/crash/SaveReport.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

constexpr int kStuck = 3;
constexpr int kBadUse = 2;

// A report is in the pipe once this returns, so the parent holds it whatever the kill falls on
// next.
void Send(const SaveReport& report) {
    const std::string bytes = report.Encode();
    std::string_view left = bytes;
    while (!left.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, left.data(), left.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) std::_Exit(kBadUse); // the parent has gone
        left.remove_prefix(static_cast<std::size_t>(written));
    }
}

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

// crash_child DATA_FOLDER SEED SPEED (game seconds per wall second; 0 runs unthrottled)
int main(int argc, char** argv) {
    std::uint64_t seed = 0;
    double speed = 0;
    if (argc != 4 || !ParseNumber(argv[2], seed) || !ParseNumber(argv[3], speed) || speed < 0) {
        std::cerr << "usage: crash_child DATA_FOLDER SEED SPEED\n";
        return kBadUse;
    }
    const std::filesystem::path dataFolder = argv[1];
    if (!engine::EnsureFolder(dataFolder)) return kBadUse;

    auto store = std::make_unique<engine::PreferenceStore>(
        std::make_unique<engine::StoreFile>(dataFolder / "preferences.json"));
    Send({SaveReport::Kind::Loaded, 0, "", engine::StoreFile::Serialize(store->Entries())});

    engine::EngineSettings settings;
    settings.seed = seed;
    settings.store = std::move(store);
    settings.config = engine::Configuration::Load(ShippedConfigurationFile(argv[0]));
    engine::Engine game(std::move(settings));
    StartGame(game, dataFolder);
    HeadlessLoop loop(game, speed > 0 ? std::optional<double>(speed) : std::nullopt);
    game.Store().SetWriteWatcher([&](const engine::StoreEntries& entries, bool written) {
        Send({written ? SaveReport::Kind::Written : SaveReport::Kind::Writing, loop.Frames() + 1,
              game.CurrentSceneName(), engine::StoreFile::Serialize(entries)});
    });

    Autoplay(game, loop, std::cerr).Run(INT_MAX);
    std::cerr << "crash_child: the autoplay stopped playing\n";
    game.Flush(); // while the loop the watcher reads is still there
    game.Store().SetWriteWatcher(nullptr);
    return kStuck;
}
