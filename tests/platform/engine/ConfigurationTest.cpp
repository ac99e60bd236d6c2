#include "platform/engine/Configuration.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(Configuration, TextValuesAreReadAndMissingKeysGiveTheDefault) {
    engine::Configuration config;
    std::string error;
    ASSERT_TRUE(config.Parse(R"({"packageId": "com.example.game", "versionText": "1.2"})", error));
    EXPECT_EQ(config.Text("packageId", "x"), "com.example.game");
    EXPECT_EQ(config.Text("moreGamesPageUrl", "https://default"), "https://default");
}

TEST(Configuration, BadDocumentsKeepWhatWasThere) {
    for (const char* bad : {"", "{", "[1, 2]", "\"text\"", "{\"a\": 1} trailing"}) {
        engine::Configuration config;
        config.Set("kept", "yes");
        std::string error;
        EXPECT_FALSE(config.Parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(config.Text("kept", "no"), "yes") << bad;
    }
}

TEST(Configuration, ANonTextValueIsIgnoredWithALogLine) {
    testing_support::LogCapture log;
    engine::Configuration config;
    std::string error;
    ASSERT_TRUE(config.Parse(R"({"versionText": 1.2, "packageId": "p"})", error));
    EXPECT_FALSE(config.Has("versionText"));
    EXPECT_EQ(config.Text("packageId", ""), "p");
    EXPECT_TRUE(log.Sink().Contains("'versionText' is not a text value"));
}

TEST(Configuration, AMissingFileGivesTheDefaults) {
    testing_support::LogCapture log;
    const auto config = engine::Configuration::Load("/nonexistent/fps-missions.json");
    EXPECT_EQ(config.Text("packageId", "default"), "default");
    EXPECT_TRUE(log.Sink().Contains("not found"));
}

} // namespace
