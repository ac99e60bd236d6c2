// The real game in a real window: its scenes from start-up, the window loop over a stepped
// headless loop, script lines for the moves a test needs, synthesized input for the rest. The ad
// networks follow the manual policy, so no ad comes up unless a test has one loaded, or, asked
// for, their policy as the game ships (ads come up and are put away). Skipped without a display.
#pragma once

#include "app/HeadlessLoop.h"
#include "app/LogTail.h"
#include "app/ScriptDriver.h"
#include "app/WindowLoop.h"
#include "content/Scenes.h"
#include "platform/ads/NetworkHost.h"
#include "platform/ads/NetworkPolicy.h"
#include "tests/platform/render/FrontEndFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string_view>

class GameWindowFixture : public render_testing::FrontEndFixture {
protected:
    explicit GameWindowFixture(bool shippedAds = false) : shippedAds_(shippedAds) {}

    void SetUp() override {
        FrontEndFixture::SetUp();
        if (IsSkipped()) return;
        tail = &static_cast<LogTail&>(t->Logs().AddSink(std::make_unique<LogTail>()));
        content::RegisterScenes(t.Engine());
        t->LoadScene(content::kFirstScene);
        if (!shippedAds_) adnet::NetworkHost::Current().SetPolicy(adnet::NetworkPolicy::Manual());
        window.emplace(t.Engine(), *frontEnd);
        loop.emplace(t.Engine(), std::nullopt);
        loop->ShowIn(*window);
    }

    // Runs script lines through the window; a failed line fails the test.
    void Run(std::string_view script) {
        const ScriptDriver::Parsed parsed = ScriptDriver::Parse(script);
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        out.str({});
        EXPECT_EQ(ScriptDriver(t.Engine(), *loop, *tail, out).Run(parsed.commands), 0) << out.str();
    }
    void ToTheFirstMission() {
        Run("wait 3\npress PlayBtn\nwait 1.5\nlevel 1\npress LoadNextLevel\nwait 1.5\n"
            "press SelectBtn\nwait 3\nexpect scene GamePlay\nexpect player.paused false\n");
        PutAwayCovers();
    }
    // A person puts away what covers the game: an ad by its close button, the review card by
    // its "Not now".
    void PutAwayCovers() {
        for (const auto& button :
             {frontEnd->Overlay().CloseButton(), frontEnd->Overlay().ReviewDismiss()}) {
            if (!button) continue;
            input->Click(button->Centre());
            Run("wait 0.2\n");
        }
        ASSERT_FALSE(frontEnd->Overlay().CoversScreen());
    }
    // One window frame, as the loop steps it.
    void Frame() { ASSERT_TRUE(window->Frame(HeadlessLoop::kFrameSeconds)); }

    std::optional<WindowLoop> window;
    std::optional<HeadlessLoop> loop;
    LogTail* tail = nullptr;
    std::ostringstream out;

private:
    bool shippedAds_;
};
