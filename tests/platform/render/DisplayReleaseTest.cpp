// The display and GL driver the process keeps between windows are let go once no window is
// open: the driver's threads end then, so the process ends with the threads it started with.
// Skipped without a display.
#include "platform/render/FrontEnd.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

int ThreadCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

std::unique_ptr<render::FrontEnd> OpenWindow(std::string& reason) {
    render::FrontEnd::Settings settings;
    settings.window.title = "display release test";
    settings.window.width = 320;
    settings.window.height = 180;
    settings.audio = false;
    return render::FrontEnd::Open(settings, reason);
}

TEST(DisplayReleaseTest, TheDriversThreadsEndOnceNoWindowIsOpenAndAWindowOpensAgainAfter) {
    ASSERT_TRUE(render::Window::ReleaseDisplay()) << "no window is open yet";
    const int without = ThreadCount();
    testing_support::TestEngine t;
    std::string reason;
    std::unique_ptr<render::FrontEnd> frontEnd = OpenWindow(reason);
    if (!frontEnd) GTEST_SKIP() << "no window can be opened here: " << reason;
    ASSERT_TRUE(frontEnd->RunFrame(t.Engine()));
    EXPECT_FALSE(render::Window::ReleaseDisplay()) << "kept while a window is open";

    frontEnd.reset();
    ASSERT_TRUE(render::Window::ReleaseDisplay());
    EXPECT_EQ(ThreadCount(), without) << "the driver's threads still run";

    frontEnd = OpenWindow(reason);
    ASSERT_NE(frontEnd, nullptr) << reason;
    EXPECT_TRUE(frontEnd->RunFrame(t.Engine()));
    EXPECT_GT(frontEnd->FramesDrawn(), 0);
}

} // namespace
