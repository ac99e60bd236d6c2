// The analytics service: events as JSON lines (time and name) in the data folder, the newest
// of them within the file's cap, its own diagnostics as its logging settings allow, a missing
// folder told once, the application key kept out of every log and file, and an uncaught
// termination recorded once per crash.
#include "platform/analytics/Service.h"
#include "platform/analytics/StartupBuilder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using analytics::LogLevel;
using analytics::Service;
using analytics::StartupBuilder;

// Runs the analytics service against a temporary data folder and a captured log, then checks both
// the files it wrote and the lines it told. A test starts the service through a StartupBuilder,
// logs events through static Service calls and parses the files back, one JSON document per line.
// The service is shared by the whole process, so the fixture stops it after each test; a running
// service or an installed terminate handler would otherwise leak into the next one. The fixture
// sets the data folder before any start, and the test without a folder clears it again first.
struct ServiceTest : ::testing::Test {
    testing_support::TestEngine t;
    testing_support::TempFolder folder;

    ServiceTest() { t->App().SetDataFolder(folder.Path()); }
    // This body runs before the members are destroyed, so the service stops while the engine, its
    // log and the folder still exist.
    ~ServiceTest() override { Service::Stop(); }

    // Crash reporting is off here, so tests about events leave the process's terminate handler
    // alone; the Verbose level lets the line told for each event through.
    static StartupBuilder Verbose() {
        StartupBuilder builder;
        builder.EnableCrashReporting(false).EnableLogging(true).SetLogLevel(LogLevel::Verbose);
        return builder;
    }
    // Parses line by line, and the parser throws on a blank or torn line, so a damaged file fails
    // the test instead of yielding fewer records. The line feed that ends the file adds no extra
    // record.
    std::vector<nlohmann::json> Records(const char* fileName) const {
        std::vector<nlohmann::json> records;
        std::istringstream lines(folder.Read(fileName));
        for (std::string line; std::getline(lines, line);)
            records.push_back(nlohmann::json::parse(line));
        return records;
    }
    std::vector<std::string> LogTexts() {
        std::vector<std::string> texts;
        for (const auto& line : t.Log().Lines())
            texts.push_back(line.text);
        return texts;
    }
};

TEST_F(ServiceTest, EveryEventIsOneLineOfTimeAndNameInOrder) {
    Verbose().BuildAndStart("key");
    // The third name holds quotes and a line break, which must be escaped inside the JSON text: a
    // raw break would split the record in two and neither half would parse. An empty name still
    // makes a record.
    for (const char* name : {"Level_Start_3", "Level_Start_3", "odd \"name\"\n", ""})
        Service::LogEvent(name);

    EXPECT_EQ(Service::EventsFile(), folder / Service::kEventsFileName);
    const std::vector<nlohmann::json> records = Records(Service::kEventsFileName);
    ASSERT_EQ(records.size(), 4u) << "repeats are kept, nothing is merged";
    const std::vector<std::string> names = {"Level_Start_3", "Level_Start_3", "odd \"name\"\n", ""};
    // Matched against the whole text, so 2026-01-01T00:00:00.000Z passes, while a time without its
    // three millisecond digits or the closing Z fails.
    const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].size(), 2u);
        // The fallback differs from every expected name; with an empty fallback, a record lacking
        // the field would pass as the fourth event.
        EXPECT_EQ(records[i].value("event", "<none>"), names[i]);
        EXPECT_TRUE(std::regex_match(records[i].value("time", ""), utc)) << records[i].dump();
    }
}

TEST_F(ServiceTest, ItsOwnDiagnosticsFollowTheLoggingSettings) {
    // Event lines need Verbose, the start line needs Info or finer, and switching logging off
    // outweighs even the Verbose level.
    const struct {
        bool logging;
        LogLevel level;
        bool eventsTold, startTold;
    } cases[] = {{true, LogLevel::Verbose, true, true},
                 {true, LogLevel::Info, false, true},
                 {true, LogLevel::Warning, false, false},
                 {false, LogLevel::Verbose, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.logging << " " << static_cast<int>(c.level));
        // Each case starts the service again over the running one, so the log is emptied to count
        // this case's lines alone.
        t.Log().Clear();
        StartupBuilder().EnableLogging(c.logging).SetLogLevel(c.level).BuildAndStart("key");
        Service::LogEvent("Level_Failed_1");
        EXPECT_EQ(t.Log().Count("Analytics: event Level_Failed_1"), c.eventsTold ? 1u : 0u);
        EXPECT_EQ(t.Log().Contains("Analytics: started"), c.startTold);
    }
    // Four cases with one event each give four records, though only the first case logged its
    // event. The starts in between appended to the same file.
    EXPECT_EQ(Records(Service::kEventsFileName).size(), 4u) << "recorded whatever is logged";
}

TEST_F(ServiceTest, TheApplicationKeyIsNeverWrittenAnywhere) {
    const std::string key = "k3y-8731-do-not-print";
    // Two starts, one with crash reporting and one without, so the key passes through startup both
    // ways before the log and files are searched.
    StartupBuilder()
        .EnableCrashReporting(true)
        .EnableLogging(true)
        .SetLogLevel(LogLevel::Verbose)
        .BuildAndStart(key);
    Verbose().BuildAndStart(key);
    Service::LogEvent("Level_Complete_12");
    // A piece of the key used as an event name is ordinary text and may be written; the searches
    // below look for the whole key.
    Service::LogEvent(key.substr(0, 3));

    // Guards the loop below, which would pass without checking anything if the log were empty.
    ASSERT_FALSE(t.Log().Lines().empty());
    for (const auto& text : LogTexts())
        EXPECT_EQ(text.find(key), std::string::npos) << text;
    for (const auto& [name, bytes] : folder.Snapshot())
        EXPECT_EQ(bytes.find(key), std::string::npos) << name;
}

TEST_F(ServiceTest, WithoutADataFolderNothingIsWrittenAndThatIsTold) {
    // Replaces the folder set by the fixture, and must come before the start. The fixture's folder
    // staying empty at the end shows that nothing fell back to it.
    t->App().SetDataFolder({});
    Verbose().BuildAndStart("key");
    Service::LogEvent("Level_Start_1");

    EXPECT_EQ(t.Log().Count("Analytics: no data folder, so events and crashes are not written"),
              1u);
    EXPECT_TRUE(t.Log().Contains("Analytics: event Level_Start_1"));
    EXPECT_TRUE(Service::EventsFile().empty());
    EXPECT_TRUE(folder.Names().empty());
}

TEST_F(ServiceTest, MissingKeyAndEventsBeforeTheStartAreTold) {
    // No start has happened yet, so the event is dropped, not queued: the log names it and no
    // events file appears.
    Service::LogEvent("Level_Start_1");
    EXPECT_TRUE(
        t.Log().Contains("Analytics: event Level_Start_1 dropped: the service was not started"));
    EXPECT_FALSE(folder.Holds(Service::kEventsFileName));

    // An empty key is told but does not prevent the start. The builder's default settings let this
    // line into the log.
    StartupBuilder().BuildAndStart("");
    EXPECT_TRUE(t.Log().Contains("Analytics: started without an application key"));
}

// An events file left at, just under or far past the cap by earlier runs: past it, the next
// event cuts the file to its newest whole lines, in order, the new event last; told once.
TEST_F(ServiceTest, AnEventsFilePastTheCapKeepsItsNewestEventsAndTellsOnce) {
    const std::uintmax_t cap = Service::kMaxEventsFileBytes;
    // Every new line has this length: the time text has a fixed form.
    const std::size_t newLine =
        nlohmann::json({{"time", "2026-01-01T00:00:00.000Z"}, {"event", "Level_Start_1"}})
            .dump()
            .size() +
        1;
    // Old lines of one length, the last of them padded so the file has exactly `bytes`.
    const auto oldEvents = [](std::uintmax_t bytes) {
        std::string text;
        const std::string start = R"({"time":"2020-01-01T00:00:00.000Z","event":")";
        text.reserve(static_cast<std::size_t>(bytes));
        // Adding 200 on the left avoids an unsigned subtraction that could wrap. The loop ends
        // with at most 200 bytes to go but still well over 100, since an old line is far shorter
        // than that, which leaves room for the padded last line.
        for (int i = 0; text.size() + 200 < bytes; ++i)
            text.append(start).append("Old_").append(std::to_string(i)).append("\"}\n");
        const std::string last = start + "Last_";
        // The 3 stands for the closing quote, brace and line feed. The padding is whatever remains
        // after the text so far, the start of this line and those three bytes.
        text += last + std::string(bytes - text.size() - last.size() - 3, 'x') + "\"}\n";
        return text;
    };
    const std::string told = "bytes; the oldest events were dropped";
    const auto toldLines = [&] {
        std::size_t count = 0;
        for (const std::string& text : LogTexts())
            count += text.find(told) != std::string::npos;
        return count;
    };
    // The limit applies to the size including the new event: cap - newLine plus newLine is exactly
    // the cap and nothing is cut, while one byte more triggers the cut.
    const struct {
        const char* name;
        std::uintmax_t before; // bytes already in the file
        bool cut;
    } cases[] = {
        {"at the cap after the event", cap - newLine, false},
        {"one byte past it", cap - newLine + 1, true},
        {"three times the cap", 3 * cap, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t.Log().Clear();
        const std::string before = oldEvents(c.before);
        // Checks the generator itself, because the boundary cases mean nothing if the planted file
        // is a byte off.
        ASSERT_EQ(before.size(), c.before);
        folder.Plant(Service::kEventsFileName, before);
        Verbose().BuildAndStart("key");

        Service::LogEvent("Level_Start_1");
        const std::string after = folder.Read(Service::kEventsFileName);
        const std::vector<nlohmann::json> records = Records(Service::kEventsFileName);
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records.back().value("event", ""), "Level_Start_1");
        if (!c.cut) {
            EXPECT_EQ(after.size(), cap);
            // Below the limit the event is only appended: the old bytes remain an unchanged
            // prefix.
            EXPECT_EQ(after.substr(0, before.size()), before);
            EXPECT_EQ(toldLines(), 0u);
            continue;
        }
        // A cut goes down to half the cap, not just below it, so many events fit before the next
        // cut.
        EXPECT_LE(after.size(), cap / 2);
        // Lines are dropped whole, so the result may miss half by part of a line; 200 bytes is
        // more than such a line takes.
        EXPECT_GT(after.size(), cap / 2 - 200) << "no more than a line short of half";
        // Without the new line, the rest must equal the tail of the old file byte for byte, which
        // rules out gaps and reordering. Records has already parsed every line, so the first one
        // kept is not torn.
        const std::string kept = after.substr(0, after.size() - newLine);
        EXPECT_EQ(before.substr(before.size() - kept.size()), kept) << "the newest, whole";
        EXPECT_EQ(toldLines(), 1u);
        EXPECT_TRUE(t.Log().Contains((folder / Service::kEventsFileName).string() + " passed " +
                                     std::to_string(cap) + " " + told));

        folder.Plant(Service::kEventsFileName, before); // past the cap again, same start
        Service::LogEvent("Level_Start_1");
        EXPECT_LE(folder.Read(Service::kEventsFileName).size(), cap / 2);
        // No temporary file may remain beside the events file after a cut.
        EXPECT_FALSE(folder.Holds(std::string(Service::kEventsFileName) + ".tmp"));
        EXPECT_EQ(toldLines(), 1u) << "told once per start";
    }
}

// An exception that leaves a thread's function calls std::terminate. Thrown on the test's own
// thread, it could be caught by the test framework and never reach the handler.
void ThrowFromAThread() {
    std::thread([] { throw std::runtime_error("boom in a worker"); }).join();
}

TEST_F(ServiceTest, AnUncaughtTerminationIsRecordedOncePerCrash) {
    GTEST_FLAG_SET(death_test_style, "fast"); // the child writes into this test's folder
    // With two starts in one process, a handler installed twice or chained to itself would write
    // two records; one crash must still give one.
    for (const int starts : {1, 2}) {
        SCOPED_TRACE(starts);
        // Removes the record of the previous round, so the single record found below belongs to
        // this crash.
        std::filesystem::remove(folder / Service::kCrashFileName);
        // The statement runs in a child process, so the start and the handler never touch the
        // parent, which only reads the file left behind. The empty pattern accepts any error
        // output.
        EXPECT_DEATH(
            {
                for (int i = 0; i < starts; ++i)
                    StartupBuilder().EnableCrashReporting(true).BuildAndStart("key");
                ThrowFromAThread();
            },
            "");
        const std::vector<nlohmann::json> records = Records(Service::kCrashFileName);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].value("crash", ""), "uncaught exception: boom in a worker");
        EXPECT_TRUE(records[0].contains("time"));
    }
}

TEST_F(ServiceTest, CrashReportingOffRecordsNothingAndStopGivesTheHandlerBack) {
    const std::terminate_handler before = std::get_terminate();
    StartupBuilder().EnableCrashReporting(true).BuildAndStart("key");
    EXPECT_NE(std::get_terminate(), before);
    // Starting again with reporting off must also restore the earlier handler, without a Stop in
    // between.
    StartupBuilder().EnableCrashReporting(false).BuildAndStart("key");
    EXPECT_EQ(std::get_terminate(), before);
    StartupBuilder().EnableCrashReporting(true).BuildAndStart("key");
    Service::Stop();
    EXPECT_EQ(std::get_terminate(), before);
    EXPECT_FALSE(Service::IsStarted());
}

} // namespace
