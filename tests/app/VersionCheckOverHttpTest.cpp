// The version check as the game starts it, over HTTP: the address comes from the configuration
// (net.versionUrl), the file from a server on 127.0.0.1 that the test starts and stops. Each
// outcome reaches the log, and a server that never answers ends in the error text without one.
#include "app/GameStart.h"
#include "content/ServicesContent.h"
#include "platform/engine/Engine.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string VersionFile(const char* otherVersion) {
    return std::string(R"({"MPlatform":[{"platformname":"Android","version":1.0},)") +
           R"({"platformname":"Other","version":)" + otherVersion + "}]}";
}

TEST(VersionCheckOverHttp, TheGameFetchesItsVersionFileFromTheConfiguredAddress) {
    const struct {
        const char* name;
        testing_support::LoopbackHttpServer::Reply reply;
        const char* outcome; // null: none is decided
    } cases[] = {
        {"same version", {200, VersionFile("1.0"), {}, false}, "Don't Show Ad"},
        {"newer version", {200, VersionFile("1.5"), {}, false}, "Show Ads"},
        {"no answer", {200, "", {}, true}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LoopbackHttpServer server;
        server.Serve("/version.json", c.reply);
        testing_support::TempFolder data;
        testing_support::TestEngine t;
        t->Config().Set(content::kVersionFileUrlSetting, server.Address("/version.json"));
        t->Config().Set("versionText", "1.0");
        t->Config().Set("net.timeoutSeconds", "1");
        StartGame(t.Engine(), data.Path());

        auto decided = [&] {
            return t.Log().Contains("Show Ads") || t.Log().Contains("Don't Show Ad");
        };
        if (c.outcome) {
            ASSERT_TRUE(testing_support::StepUntil(t, decided));
            EXPECT_TRUE(t.Log().Contains(c.outcome));
            EXPECT_TRUE(t.Log().Contains("Application Version is   =1"));
        } else {
            ASSERT_TRUE(testing_support::StepUntil(t, [&] { return server.RequestsSeen() > 0; }));
            // Past the time limit the request ends in its error text, and nothing is decided.
            ASSERT_TRUE(testing_support::StepUntil(
                t, [&] { return t.Log().Contains("no complete answer within 1 seconds"); }));
            t.Step(10);
            EXPECT_FALSE(decided());
        }
        EXPECT_EQ(server.RequestsSeen(), 1u);
    }
}

} // namespace
