// The game as the program starts it, for the soak and the explorer: its store file in a fresh
// data folder, the shipped configuration (the version file read from the source tree), a
// seeded random source, and the game's scenes from the first one.
#pragma once

#include "content/Scenes.h"
#include "content/ServicesContent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/StoreFile.h"
#include "platform/net/FileAddress.h"
#include "tests/soak/LogWatch.h"
#include "tests/soak/SoakBot.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>

struct SoakWorld {
    testing_support::TempFolder folder;
    std::filesystem::path storeFile = folder / "preferences.json";
    engine::Engine engine;
    LogWatch& watch;

    std::uint64_t seed;

    explicit SoakWorld(std::uint64_t seedToPlay)
        : engine(Settings(seedToPlay, storeFile)),
          watch(static_cast<LogWatch&>(engine.Logs().AddSink(std::make_unique<LogWatch>()))),
          seed(seedToPlay) {
        engine.App().SetDataFolder(folder.Path());
        content::RegisterScenes(engine);
        engine.LoadScene(content::kFirstScene);
    }

    static engine::EngineSettings Settings(std::uint64_t seed, const std::filesystem::path& file) {
        const std::filesystem::path source = FPS_SOURCE_DIR;
        engine::EngineSettings settings;
        settings.seed = seed;
        settings.store =
            std::make_unique<engine::PreferenceStore>(std::make_unique<engine::StoreFile>(file));
        settings.config = engine::Configuration::Load(source / "config/fps-missions.json");
        settings.config.Set(content::kVersionFileUrlSetting,
                            net::FileAddress(source / "config/version.json"));
        // Ad loads fail at random: about one in three finds no fill.
        settings.config.Set("adnet.fillRate", "0.65");
        return settings;
    }

    SoakBot::Outcome Play(int missions, std::function<void(int)> afterMission = {}) {
        SoakBot bot(engine, seed, storeFile);
        bot.afterMission = std::move(afterMission);
        return bot.Run(missions);
    }
};
