// A person's session in a real window, recorded, replays headless to the same state: clicks on
// the menus' buttons and an ad's close, keys, the locked mouse's look and fire, a finger on the
// stick, the back button, the window losing its focus and being minimised, and frames of the
// window's own lengths. The replay is the program itself on an empty data folder. Skipped
// without a display.
#include "app/GameStart.h"
#include "app/HeadlessLoop.h"
#include "app/LogTail.h"
#include "app/SessionRecord.h"
#include "app/StateTree.h"
#include "app/WindowLoop.h"
#include "content/ServicesContent.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/engine/DataFolder.h"
#include "platform/net/FileAddress.h"
#include "platform/render/SyntheticInput.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using engine::Vector2;
using render::Key;

// The window's frames as a paced loop steps them: near 1/60 s, never quite.
constexpr double kFrameLengths[] = {0.0166, 0.0171, 0.0163, 0.0169};

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class WindowSessionReplay : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path program = FPS_PROGRAM;
        ASSERT_TRUE(engine::EnsureFolder(folder / "played"));
        engine::EngineSettings settings;
        settings.seed = 11;
        settings.config = engine::Configuration::Load(program.parent_path() / "fps-missions.json");
        // The shipped version file, wherever this test runs from.
        settings.config.Set(content::kVersionFileUrlSetting,
                            net::FileAddress(program.parent_path() / content::kShippedVersionFile));
        settings.store = std::make_unique<engine::PreferenceStore>(
            std::make_unique<engine::StoreFile>(folder / "played" / "preferences.json"));
        record.emplace(settings.seed, settings.config, settings.store->Entries());
        game.emplace(std::move(settings));
        game->Logs().AddSink(record->ErrorWatch());
        game->Queue().SetFixedHandOverFrames(30);
        tail = &StartGame(*game, folder / "played");

        render::FrontEnd::Settings window;
        window.window.width = 640;
        window.window.height = 360;
        window.window.vsync = false;
        window.audio = false;
        window.keepFrames = false;
        std::string reason;
        const std::size_t before = tail->Lines().size();
        frontEnd = render::FrontEnd::Open(window, reason);
        const std::vector<std::string> lines = tail->Lines();
        windowLines.assign(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end());
        if (!frontEnd) GTEST_SKIP() << "no window can be opened here: " << reason;
        input.emplace(frontEnd->GetWindow());
        loop.emplace(*game, *frontEnd);
        loop->RecordInto(&*record);
    }

    void Play(double seconds) {
        for (double played = 0; played < seconds; ++frame) {
            const double length = kFrameLengths[frame % std::size(kFrameLengths)];
            ASSERT_TRUE(loop->Frame(length));
            played += length;
        }
    }
    // A click at the centre of the shown button bound to `handler`, as a person aims it.
    void Click(std::string_view handler) {
        for (const render::UiLayout::Item& item : frontEnd->Layout().Items()) {
            const auto* button = dynamic_cast<const engine::ButtonWidget*>(item.widget);
            if (!button || std::none_of(button->onClick.begin(), button->onClick.end(),
                                        [&](const auto& b) { return b.handler == handler; }))
                continue;
            input->Click(item.rect.Centre());
            Play(0.1);
            return;
        }
        FAIL() << "no shown button for " << handler;
    }
    void CloseAnAd() {
        if (const auto close = frontEnd->Overlay().CloseButton()) {
            input->Click(close->Centre());
            Play(0.2);
        }
    }

    testing_support::TempFolder folder;
    std::optional<SessionRecord> record;
    std::optional<engine::Engine> game; // after the record: its error watch is in the log
    LogTail* tail = nullptr;
    std::unique_ptr<render::FrontEnd> frontEnd; // goes before the engine
    std::optional<render::SyntheticInput> input;
    std::optional<WindowLoop> loop;
    std::size_t frame = 0;
    std::vector<std::string> windowLines; // logged by the window as it opened
};

TEST_F(WindowSessionReplay, APlayedWindowSessionReplaysHeadlessToTheSameState) {
    Play(3);
    Click("PlayBtn");
    Play(1.5);
    Click("LoadNextLevel");
    Play(1.5);
    CloseAnAd();
    Click("SelectBtn");
    Play(3);
    ASSERT_EQ(game->CurrentSceneName(), "GamePlay");
    CloseAnAd();

    input->KeyDown(Key::W);
    Play(0.4);
    input->KeyUp(Key::W);
    for (int i = 0; i < 10; ++i) {
        input->MouseMove({640, 360}, {7, -2});
        Play(0.02);
    }
    input->MouseDown({640, 360});
    Play(0.3);
    input->MouseUp({640, 360});
    input->KeyDown(Key::Space);
    input->KeyDown(Key::Digit2);
    Play(0.1);
    input->KeyUp(Key::Space);
    input->KeyUp(Key::Digit2);
    // A finger on the stick, pushed part way.
    input->FingerDown(5, {200, 200});
    Play(0.05);
    input->FingerMove(5, {237, 251});
    Play(0.3);
    input->FingerUp(5, {237, 251});
    Play(0.1);
    input->KeyDown(Key::Escape); // the back button: a pause
    Play(0.05);
    input->KeyUp(Key::Escape);
    Play(1);
    CloseAnAd();
    input->FocusLost();
    Play(0.5);
    input->FocusGained();
    input->Minimise();
    Play(0.5);
    input->Restore();
    Play(1);

    nlohmann::json played = CaptureState(*game, *tail);
    game->Flush();
    const std::string text = record->Text();
    for (const char* line : {"\nscreen 640 360\n", "\ntap ", "\nmove 1 0\n", "\nlook 7 -2\n",
                             "\nfire on\n", "\njump\n", "\nslot 2\n", "\nback\n", "\nfocus lost\n",
                             "\napp hidden\n", "\nframe 0.0166 0.0171"})
        EXPECT_NE(text.find(line), std::string::npos) << "no " << line << " in\n" << text;
    const std::filesystem::path recordFile = folder / "session.script";
    std::ofstream(recordFile) << text;

    const std::string command = std::string(FPS_EMULATOR) + " '" + FPS_PROGRAM +
                                "' --headless --data-dir '" + (folder / "replayed").string() +
                                "' --script '" + recordFile.string() + "' --dump-state > '" +
                                (folder / "replayed.json").string() + "' 2> '" +
                                (folder / "replayed.err").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << FileText(folder / "replayed.err");
    nlohmann::json replayed = nlohmann::json::parse(FileText(folder / "replayed.json"));

    // The window's own lines as it opened (its renderer, the display) are the ones a headless
    // run cannot have.
    nlohmann::json log = nlohmann::json::array();
    for (const auto& line : played["log"])
        if (std::find(windowLines.begin(), windowLines.end(), line.get<std::string>()) ==
            windowLines.end())
            log.push_back(line);
    played["log"] = log;
    auto& tailOf = replayed["log"];
    while (tailOf.size() > log.size())
        tailOf.erase(0);
    EXPECT_EQ(replayed.dump(2), played.dump(2));
}

} // namespace
