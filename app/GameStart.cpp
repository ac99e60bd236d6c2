/*
 * Finds the shipped configuration and starts the game in a set order: app services first, then log
 * sinks, then scenes, so the sinks are in place when the first scene loads.
 */
#include "app/GameStart.h"

#include "content/Scenes.h"

#include <memory>

std::filesystem::path ShippedConfigurationFile(const char* argv0) {
    std::error_code error;
    std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
    // The fallback uses argv0 as typed: a bare "fps-missions" has no parent folder, so the result
    // is "fps-missions.json" in the working directory.
    if (error) program = argv0;
    return program.parent_path() / "fps-missions.json";
}

LogTail& StartGame(engine::Engine& game, const std::filesystem::path& dataFolder) {
    game.App().SetDataFolder(dataFolder);
    game.App().SetPackageId(game.Config().Text("packageId", game.App().PackageId()));
    game.App().SetVersionText(game.Config().Text("versionText", game.App().VersionText()));
    game.Logs().AddSink(std::make_unique<engine::StderrSink>(engine::LogLevel::Warning));
    game.Logs().AddSink(std::make_unique<engine::FileSink>(dataFolder / "fps-missions.log"));
    // The log service takes ownership of the tail, so the returned reference must not outlive the
    // game.
    auto& tail = static_cast<LogTail&>(game.Logs().AddSink(std::make_unique<LogTail>()));
    content::RegisterScenes(game);
    game.LoadScene(content::kFirstScene);
    return tail;
}
