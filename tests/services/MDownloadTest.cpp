// The version check against a loopback server and the shipped file: every outcome's log lines
// in order, bad answers told as valid text without a decision, frames going on while a server
// never answers, and a request dropped cleanly when its object is hidden or destroyed or the
// game quits.
#include "services/MDownload.h"
#include "platform/engine/Configuration.h"
#include "platform/net/FileAddress.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/RefusingPort.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;
using testing::Matcher;
using testing_support::LoopbackHttpServer;
using testing_support::StepUntil;
using testing_support::TestEngine;

// Runs the version check against prepared answers and compares the whole log with the lines each
// answer should cause. RunCheck starts the component and steps the engine until no routine is
// left, after which the log and the kept entries are final. The two tables cover checks that get
// as far as comparing versions and answers that must stop before that. The last tests leave a
// request unanswered on purpose, to look at the frames and the connection meanwhile.
const std::string kTwoEntries =
    R"({"MPlatform":[{"platformname":"Android","version":1.2},{"platformname":"Other","version":1.3}]})";
const std::string kOneEntry = R"({"MPlatform":[{"platformname":"Android","version":1.2}]})";

std::vector<std::string> Texts(TestEngine& t) {
    std::vector<std::string> texts;
    for (const auto& line : t.Log().Lines())
        texts.push_back(line.text);
    return texts;
}

// Runs one check to its end and returns the component for a look at what it kept.
MDownload& RunCheck(TestEngine& t, const std::string& url) {
    auto& check = t->CreateObject("MDownload").Add<MDownload>();
    check.url = url;
    t.Step(); // started: the request goes out
    // The count reaches zero however the check ends, so success and failure share this wait. It is
    // also zero before the component has started, which is why a step comes first: without it the
    // wait could end at once. The engine must have no other routine running.
    EXPECT_TRUE(StepUntil(t, [&] { return t->Routines().RunningCount() == 0; }));
    return check;
}

TEST(MDownloadTest, EachVersionFileAndAnswerLogsItsSteps) {
    LoopbackHttpServer server;
    server.Serve("/two.json", {200, kTwoEntries, {}, false});
    server.Serve("/one.json", {200, kOneEntry, {}, false});
    server.Serve("/bad.json", {200, "{\"MPlatform\":[", {}, false});
    const testing_support::RefusingPort refusing;
    // The line prints the parsed number and not the version text, so an application version of
    // "1.20" also gives "=1.2".
    const std::string decided = "Application Version is   =1.2";

    // Android is compared with the first entry and another platform with the second. With 1.2 and
    // 1.3 in the file, version 1.2 is equal on Android and gives "Don't Show Ad", but differs on
    // Linux and gives "Show Ads". Being newer counts as different too: version 1.3 against a
    // single entry of 1.2 shows ads. With one entry, Linux has nothing to compare with and gets a
    // line saying so.
    const struct {
        const char* name;
        std::string url;
        const char* versionText;
        const char* platform;
        // Matchers let a row mix exact texts with HasSubstr, which serves for lines whose full
        // wording the row does not pin down.
        std::vector<Matcher<std::string>> lines;
        // Entries are kept once the file has been read, even if no decision follows: version
        // "1.0.3" is not a number, yet both entries stay. A 404 or broken JSON keeps none.
        std::size_t entriesKept;
    } cases[] = {
        {"Android, equal",
         server.Address("/two.json"),
         "1.2",
         "Android",
         {kTwoEntries, "2", "1.2", "1.3", decided, "Don't Show Ad"},
         2},
        {"elsewhere, older",
         server.Address("/two.json"),
         "1.2",
         "Linux",
         {kTwoEntries, "2", "1.2", "1.3", decided, "Show Ads"},
         2},
        {"1.20 is 1.2",
         server.Address("/two.json"),
         "1.20",
         "Android",
         {kTwoEntries, "2", "1.2", "1.3", decided, "Don't Show Ad"},
         2},
        {"one entry elsewhere",
         server.Address("/one.json"),
         "1.2",
         "Linux",
         {kOneEntry, "1", "1.2", decided, "The version file has no entry for this platform"},
         1},
        {"one entry on Android",
         server.Address("/one.json"),
         "1.3",
         "Android",
         {kOneEntry, "1", "1.2", "Application Version is   =1.3", "Show Ads"},
         1},
        {"not found",
         server.Address("/missing.json"),
         "1.2",
         "Android",
         {"HTTP/1.1 404 Not Found"},
         0},
        {"not JSON",
         server.Address("/bad.json"),
         "1.2",
         "Android",
         {"{\"MPlatform\":[", HasSubstr("The version file could not be read: not valid JSON")},
         0},
        {"version 1.0.3",
         server.Address("/two.json"),
         "1.0.3",
         "Linux",
         {kTwoEntries, "2", "1.2", "1.3",
          "The application version \"1.0.3\" is not a decimal number"},
         2},
        {"refused", refusing.Address("/two.json"), "1.2", "Android", {HasSubstr("127.0.0.1")}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each row starts with an empty log, while the server is shared.
        // Version and platform must be set before RunCheck, which runs the comparison.
        TestEngine t;
        t->App().SetVersionText(c.versionText);
        t->App().SetPlatformName(c.platform);
        const MDownload& check = RunCheck(t, c.url);
        EXPECT_THAT(Texts(t), testing::ElementsAreArray(c.lines));
        EXPECT_EQ(check.rootObject.MPlatform.size(), c.entriesKept);
    }
}

// Whatever a server sends, the check ends with a line that names the fault, makes no
// decision, and logs only valid text (the state tree of scripts is built from the log).
TEST(MDownloadTest, BadAnswersAreToldWithoutADecision) {
    using std::chrono::milliseconds;
    LoopbackHttpServer server;
    const testing_support::TempFolder folder;
    // The bytes ff and fe occur nowhere in valid UTF-8. The log is expected to show one U+FFFD for
    // each, while the reading of the file fails.
    const std::string notUtf8 = "{\"MPlatform\":[{\"platformname\":\"\xff\xfe\",\"version\":1.2}]}";
    server.Serve("/not-utf8.json", {200, notUtf8, {}, false});
    // 1,048,576 spaces are sixteen times the 65,536 bytes that the expected line gives as the
    // limit.
    server.Serve("/huge.json", {200, std::string(1024 * 1024, ' '), {}, false});
    // The answer is a good one that comes too slowly. The row's 0.5 seconds apply to the complete
    // answer, so bytes that keep arriving must not extend the wait.
    server.Serve("/drip.json", {200, kTwoEntries, {}, false}, {milliseconds(100), true});
    // The address redirects to itself, so the check ends only because the client gives up
    // following.
    server.Serve("/loop.json", {302, "", {"Location: /loop.json"}, false});
    server.Serve("/busy.json", {503, "busy", {}, false});
    server.Serve("/page.json", {200, "<html>version 1.2</html>", {}, false});
    server.Serve("/empty.json", {200, "", {}, false});
    server.Serve("/list.json", {200, "[1.2, 1.3]", {}, false});
    server.Serve("/text.json", {200, R"({"MPlatform":"1.2"})", {}, false});
    // The first entry is good and the second is not. Nothing may be kept in that case, not even
    // the good one.
    server.Serve("/version-text.json",
                 {200, R"({"MPlatform":[{"version":1.2},{"version":"1.3"}]})", {}, false});
    // The text is well-formed, but 1e999 lies beyond the largest double, about 1.8e308, and the
    // parser refuses it.
    server.Serve("/huge-number.json", {200, R"({"MPlatform":[{"version":1e999}]})", {}, false});
    // Holds an escape sequence that clears a terminal, a line break followed by what looks like a
    // log line, the control character U+009B in its two UTF-8 bytes, and a delete character. The
    // expected log line has them all spelled out as visible escapes on one line.
    server.Serve("/forged.json", {200, "\x1b[2J{}\r\n[error] forged\xc2\x9b\x7f", {}, false});

    const struct {
        const char* name;
        std::string url;
        const char* timeOut; // the configuration's net.timeoutSeconds, if set
        std::vector<Matcher<std::string>> lines;
    } cases[] = {
        {"not UTF-8",
         server.Address("/not-utf8.json"),
         nullptr,
         {"{\"MPlatform\":[{\"platformname\":\"\uFFFD\uFFFD\",\"version\":1.2}]}",
          HasSubstr("The version file could not be read: not valid JSON")}},
        {"huge",
         server.Address("/huge.json"),
         nullptr,
         {"the answer is larger than 65536 bytes and was dropped"}},
        {"a slow drip",
         server.Address("/drip.json"),
         "0.5",
         {"no complete answer within 0.5 seconds; the transfer was stopped"}},
        {"a redirect loop", server.Address("/loop.json"), nullptr, {HasSubstr("redirects")}},
        {"unavailable",
         server.Address("/busy.json"),
         nullptr,
         {"HTTP/1.1 503 Service Unavailable"}},
        {"a web page",
         server.Address("/page.json"),
         nullptr,
         {"<html>version 1.2</html>", HasSubstr("could not be read: not valid JSON")}},
        {"empty",
         server.Address("/empty.json"),
         nullptr,
         {"", HasSubstr("could not be read: not valid JSON")}},
        {"a list",
         server.Address("/list.json"),
         nullptr,
         {"[1.2, 1.3]", "The version file could not be read: the document is not a JSON object"}},
        {"entries as text",
         server.Address("/text.json"),
         nullptr,
         {R"({"MPlatform":"1.2"})",
          "The version file could not be read: MPlatform should be an array of objects"}},
        {"a version as text",
         server.Address("/version-text.json"),
         nullptr,
         {R"({"MPlatform":[{"version":1.2},{"version":"1.3"}]})",
          "The version file could not be read: MPlatform[1].version should be a number"}},
        {"a folder for a file",
         net::FileAddress(folder.Path()),
         nullptr,
         {"", HasSubstr("could not be read: not valid JSON")}},
        {"a file that is not there",
         net::FileAddress(folder / "absent.json"),
         nullptr,
         {HasSubstr("absent.json")}},
        {"terminal escapes and a forged line",
         server.Address("/forged.json"),
         nullptr,
         {"\\x1b[2J{}\\r\\n[error] forged\\u009b\\x7f",
          HasSubstr("could not be read: not valid JSON")}},
        {"a number too big",
         server.Address("/huge-number.json"),
         nullptr,
         {R"({"MPlatform":[{"version":1e999}]})", HasSubstr("could not be read: not valid JSON")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        // With version 1.2 on Android, an entry of 1.2 would lead to a decision if the answer were
        // accepted, and that extra line would fail the comparison below.
        t->App().SetVersionText("1.2");
        t->App().SetPlatformName("Android");
        if (c.timeOut) t->Config().Set("net.timeoutSeconds", c.timeOut);
        const MDownload& check = RunCheck(t, c.url);
        const std::vector<std::string> texts = Texts(t);
        EXPECT_THAT(texts, testing::ElementsAreArray(c.lines));
        EXPECT_TRUE(check.rootObject.MPlatform.empty()) << "nothing half read is kept";
        // With its default settings dump throws on a string that is not valid UTF-8, which makes
        // it the test for that.
        EXPECT_NO_THROW(nlohmann::json(texts).dump()) << "every line is valid UTF-8";
    }
}

TEST(MDownloadTest, TheShippedVersionFileGivesADecisionWithoutANetwork) {
    // Climbs from the source file through tests/services and tests to the project root. The source
    // tree must therefore be present where the test runs, and moving this file to another depth
    // means changing the number of steps.
    const std::filesystem::path config =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "config";
    TestEngine t;
    const engine::Configuration shipped = engine::Configuration::Load(config / "fps-missions.json");
    t->App().SetVersionText(shipped.Text("versionText", "<none>"));
    RunCheck(t, net::FileAddress(config / "version.json"));
    EXPECT_TRUE(t.Log().Contains("Don't Show Ad")) << "the shipped file names the shipped version";
}

TEST(MDownloadTest, FramesGoOnWhileTheServerNeverAnswers) {
    LoopbackHttpServer server;
    server.Serve("/hang", {200, "", {}, true});
    TestEngine t;
    auto& check = t->CreateObject("MDownload").Add<MDownload>();
    check.url = server.Address("/hang");
    // Waits until the server has the request, so that the frames below run with it in flight and
    // not before it was sent.
    ASSERT_TRUE(StepUntil(t, [&] { return server.RequestsSeen() == 1; }));
    t.Step(300); // six seconds of frames, none held up by the request
    EXPECT_EQ(t->Routines().RunningCount(), 1u) << "still waiting for the answer";
    EXPECT_TRUE(t.Log().Lines().empty());
}

TEST(MDownloadTest, ARequestInFlightIsDroppedWithItsObjectOrTheGame) {
    LoopbackHttpServer server;
    server.Serve("/hang", {200, "", {}, true});
    enum class Drop { Hide, Destroy, Quit };
    const struct {
        const char* name;
        Drop drop;
    } cases[] = {{"hidden", Drop::Hide}, {"destroyed", Drop::Destroy}, {"quit", Drop::Quit}};
    // The server is shared and counts closed connections over all rows, so the first row waits for
    // one, the second for two and the third for three.
    std::size_t dropped = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Held in an optional so that the quit row can destroy the engine in the middle of the
        // loop body.
        std::optional<TestEngine> t(std::in_place);
        engine::SceneObject& object = (*t)->CreateObject("MDownload");
        object.Add<MDownload>().url = server.Address("/hang");
        // The number of requests also runs on from row to row. It is read before the first step
        // sends this row's request, so the wait below cannot be met by an earlier one.
        const std::size_t seen = server.RequestsSeen();
        ASSERT_TRUE(StepUntil(*t, [&] { return server.RequestsSeen() > seen; }));
        switch (c.drop) {
        case Drop::Hide:
            object.SetActive(false);
            break;
        case Drop::Destroy:
            (*t)->Destroy(object);
            break;
        case Drop::Quit:
            t.reset();
            break;
        }
        EXPECT_TRUE(server.WaitForSilentClosed(++dropped)) << "the connection was let go";
        // After the quit row there is no engine left to look at. For the others, ten more frames
        // show that nothing resumes or logs once the request is dropped.
        if (t) {
            t->Step(10);
            EXPECT_EQ((*t)->Routines().RunningCount(), 0u);
            EXPECT_TRUE(t->Log().Lines().empty());
        }
    }
}

} // namespace
