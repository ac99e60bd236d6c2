// A session's record read back by the script parser: the start as it was (seed, every
// configuration value, every stored entry with its type and exact value), frames stepped in the
// same number and lengths, inputs in their order; and the record kept beside the log at an error
// from any thread.
#include "app/SessionRecord.h"
#include "app/HeadlessLoop.h"
#include "app/ScriptDriver.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using Verb = ScriptCommand::Verb;

std::vector<ScriptCommand> ReadBack(const SessionRecord& record) {
    const ScriptDriver::Parsed parsed = ScriptDriver::Parse(record.Text());
    EXPECT_TRUE(parsed.error.empty()) << parsed.error << "\n" << record.Text();
    return parsed.commands;
}

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SessionRecord, TheStartReadsBackAsItWas) {
    engine::Configuration config;
    config.Set("packageId", "com.fpsmissions.game");
    config.Set("odd", " \"quoted\"\nand on ");
    config.Set("two words", "x"); // no line can hold this key
    engine::StoreEntries stored;
    stored["kCoins"] = std::int32_t{-75};
    stored["kVolume"] = 0.1f;
    stored["kName"] = std::string("  blanks and \"quotes\"  ");
    const SessionRecord record(18446744073709551615u, config, stored);

    const std::vector<ScriptCommand> start = ReadBack(record);
    ASSERT_EQ(start.size(), 6u);
    EXPECT_EQ(start[0].verb, Verb::Seed);
    EXPECT_EQ(start[0].seed, 18446744073709551615u);
    // In key order, every one a start line.
    EXPECT_EQ(start[1].text, "odd");
    EXPECT_EQ(start[1].argument, " \"quoted\"\nand on ");
    EXPECT_EQ(start[2].text, "packageId");
    EXPECT_EQ(start[3].text, "kCoins");
    EXPECT_EQ(start[3].count, -75);
    EXPECT_EQ(start[4].text, "kName");
    EXPECT_EQ(start[4].argument, "  blanks and \"quotes\"  ");
    EXPECT_EQ(start[5].text, "kVolume");
    EXPECT_EQ(static_cast<float>(start[5].number), 0.1f);
    for (const ScriptCommand& c : start)
        EXPECT_TRUE(c.IsStartLine()) << c.source;
    EXPECT_NE(record.Text().find("# config key \"two words\" cannot be written on a line"),
              std::string::npos);
}

// Fixed frames replay as waits of the same count (an hour at most each); other lengths as
// frames of the very same length; an input falls between the frames it came between.
TEST(SessionRecord, FramesReplayInTheSameNumberAndLength) {
    const struct {
        const char* name;
        long long fixed;
        std::vector<double> others;
    } cases[] = {
        {"one fixed frame", 1, {}},
        {"seven", 7, {}},
        {"past an hour", 3600 * 60 + 5, {}},
        {"window frames", 0, {0.016683292, 0.1, 1.0 / 59, 0.0171, 0.0169, 0.02, 0.03, 0.04, 0.05}},
        {"fixed then others", 90, {0.0175}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SessionRecord record(1, {}, {});
        record.Input("press PlayBtn");
        for (long long i = 0; i < c.fixed; ++i)
            record.Frame(HeadlessLoop::kFrameSeconds);
        for (const double seconds : c.others)
            record.Frame(seconds);
        record.Input("back");

        long long fixed = 0;
        std::vector<double> others;
        std::vector<Verb> inputs;
        const std::vector<ScriptCommand> commands = ReadBack(record);
        ASSERT_GE(commands.size(), 3u);
        EXPECT_EQ(commands[1].verb, Verb::Press); // after the seed, before every frame
        EXPECT_EQ(commands.back().verb, Verb::Back);
        for (const ScriptCommand& command : commands) {
            if (command.verb == Verb::Wait)
                fixed += std::llround(command.number / HeadlessLoop::kFrameSeconds);
            else if (command.verb == Verb::Frame)
                others.insert(others.end(), command.frames.begin(), command.frames.end());
            else if (!command.IsStartLine())
                inputs.push_back(command.verb);
        }
        EXPECT_EQ(fixed, c.fixed);
        EXPECT_EQ(others, c.others);
        EXPECT_EQ(inputs, (std::vector<Verb>{Verb::Press, Verb::Back}));
    }
}

TEST(SessionRecord, AnErrorFromAnyThreadKeepsTheRecordBesideTheLog) {
    testing_support::TempFolder folder;
    const std::filesystem::path kept = folder / std::string(SessionRecord::kErrorRecordName);
    SessionRecord record(3, {}, {});
    record.KeepOnErrorIn(kept);
    const std::unique_ptr<engine::LogSink> watch = record.ErrorWatch();
    record.Input("press PlayBtn");
    record.Frame(HeadlessLoop::kFrameSeconds);
    watch->Write(engine::LogLevel::Warning, "only a warning");
    record.Frame(HeadlessLoop::kFrameSeconds);
    EXPECT_FALSE(std::filesystem::exists(kept));

    std::thread worker([&] { watch->Write(engine::LogLevel::Error, "version check:\nbroken"); });
    worker.join();
    record.Frame(HeadlessLoop::kFrameSeconds); // written by the thread that steps the game
    const std::string first = FileText(kept);
    EXPECT_NE(first.find("wait 0.03333333333333333\n# error: version check: broken\n"),
              std::string::npos)
        << first;
    EXPECT_TRUE(ScriptDriver::Parse(first).error.empty());

    record.Input("back");
    record.Finish(); // the whole session, once an error was kept
    const std::string whole = FileText(kept);
    EXPECT_EQ(whole.rfind("back\n"), whole.size() - 5) << whole;
    EXPECT_FALSE(
        std::filesystem::exists(folder / (std::string(SessionRecord::kErrorRecordName) + ".part")));
}

TEST(SessionRecord, ACleanRunKeepsNothing) {
    testing_support::TempFolder folder;
    SessionRecord record(3, {}, {});
    record.KeepOnErrorIn(folder / std::string(SessionRecord::kErrorRecordName));
    record.Frame(HeadlessLoop::kFrameSeconds);
    record.Finish();
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    record.Failed("script: line 2: expected scene MainMenu, found Splash");
    EXPECT_NE(FileText(folder / std::string(SessionRecord::kErrorRecordName))
                  .find("# failed: script: line 2: expected scene MainMenu, found Splash\n"),
              std::string::npos);
}

} // namespace
