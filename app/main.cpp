// fps-missions: reads the command line, opens the player's store in the data folder, starts
// the engine with the game's scenes and runs it: in the window for a person (or a script shown
// there), or headless with a script or the autoplay.
#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "app/HeadlessLoop.h"
#include "app/LogTail.h"
#include "app/ScriptDriver.h"
#include "app/StateTree.h"
#include "app/WindowLoop.h"
#include "content/DeveloperScene.h"
#include "content/TwoModeScene.h"
#include "platform/engine/Configuration.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/StoreFile.h"
#include "platform/render/FrontEnd.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

namespace {

constexpr int kAutoplayMissions = 3;
// Half a second of frames: a shipped file or a nearby server answers well within it.
constexpr std::uint32_t kHandOverFrames = 30;

std::uint64_t SeedFromClock() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

bool DisplayPresent() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    const ParsedCommandLine parsed =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::cerr << "fps-missions: " << parsed.error << "\n" << UsageText();
        return 2;
    }
    const CommandLine& options = *parsed.options;
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }

    // A bad script is bad use, found before anything runs.
    ScriptDriver::Parsed script;
    if (options.script) {
        std::string text;
        std::string problem;
        if (!ReadScriptFile(*options.script, text, problem)) {
            std::cerr << "fps-missions: cannot read the script " << *options.script << ": "
                      << problem << "\n";
            return 2;
        }
        script = ScriptDriver::Parse(text);
        if (!script.error.empty()) {
            std::cerr << "fps-missions: " << options.script->string() << ": " << script.error
                      << "\n";
            return 2;
        }
    }

    const std::filesystem::path dataFolder = engine::ResolveDataFolder(options.dataDir);
    if (!engine::EnsureFolder(dataFolder)) {
        std::cerr << "fps-missions: cannot use the data folder " << dataFolder << "\n";
        return 1;
    }
    // Found now, not as a save that fails every frame while the player's progress is lost.
    if (const std::string problem = DataFolderProblem(dataFolder); !problem.empty()) {
        std::cerr << "fps-missions: cannot use the data folder " << dataFolder << ": " << problem
                  << "\n";
        return 1;
    }

    // Opened before the engine runs: what the store says while loading goes straight to stderr.
    auto store = std::make_unique<engine::PreferenceStore>(
        std::make_unique<engine::StoreFile>(dataFolder / "preferences.json"));

    engine::EngineSettings settings;
    settings.seed = options.seed.value_or(SeedFromClock());
    settings.store = std::move(store);
    settings.config = engine::Configuration::Load(ShippedConfigurationFile(argv[0]));
    if (options.developer) settings.config.Set(content::kDeveloperSetting, "on");
    engine::Engine game(std::move(settings));
    // A seeded run repeats itself on any load: background work reaches it at a fixed frame.
    if (options.seed) game.Queue().SetFixedHandOverFrames(kHandOverFrames);
    LogTail& logTail = StartGame(game, dataFolder);

    // Declared after the engine, so the window goes first.
    std::unique_ptr<render::FrontEnd> frontEnd;
    if (WantsWindow(options, DisplayPresent())) {
        std::string reason;
        render::FrontEnd::Settings window;
        window.keepFrames = options.screenshot.has_value(); // a copy of every frame costs time
        frontEnd = render::FrontEnd::Open(window, reason);
        if (!frontEnd) {
            if (options.frontEnd == CommandLine::FrontEnd::Window || options.screenshot) {
                std::cerr << "fps-missions: cannot open the window: " << reason << "\n";
                game.Flush();
                return 1;
            }
            std::cerr << "fps-missions: no window (" << reason << "), running headless\n";
        }
    }
    std::optional<WindowLoop> window;
    if (frontEnd) window.emplace(game, *frontEnd);

    HeadlessLoop loop(game, options.speed);
    if (window) loop.ShowIn(*window);
    if (options.twoMode) {
        loop.Run(HeadlessLoop::kFrameSeconds * 2); // the long-lived objects of the first scene
        const CommandLine::TwoMode& start = *options.twoMode;
        if (!content::StartTwoMode(game, start.mode, start.mission, start.weapon)) {
            game.Flush();
            return 1;
        }
    }
    int status = 0;
    if (options.script) {
        status = ScriptDriver(game, loop, logTail, std::cout).Run(script.commands);
        if (options.screenshot && !frontEnd->SaveScreenshot(*options.screenshot)) {
            std::cerr << "fps-missions: cannot save the screenshot " << *options.screenshot << "\n";
            status = 1;
        }
    } else if (window) {
        window->Run(options.framesPerSecond.value_or(FramePacer::kDefaultFramesPerSecond));
    } else {
        status = Autoplay(game, loop, std::cout).Run(kAutoplayMissions);
    }
    if (options.dumpState) std::cout << CaptureState(game, logTail).dump(2) << "\n";
    game.Flush();
    // Progress the disk would not take is a failed run for whoever started it headless.
    if (game.Store().ReportUnsaved() && !frontEnd && status == 0) status = 1;
    return status;
}
