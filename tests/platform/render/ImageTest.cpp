// A frame's pixels as a PNG file: written whole and readable, and a write that fails says so
// rather than reporting success.
#include "tests/support/LogCapture.h"

#include "platform/render/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

using render::Image;

TEST(ImageTest, APngHoldsTheFramesSizeAndAFailedWriteIsReported) {
    testing_support::LogCapture log;
    std::vector<std::uint8_t> rgba(3 * 2 * 4, 0);
    rgba[0] = 255; // top left red
    const Image image(3, 2, rgba);
    EXPECT_EQ(image.At(0, 0), (Image::Rgba{255, 0, 0, 0}));

    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("fps-render-image-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(image.SavePng(path));
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), {});
    std::filesystem::remove(path);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
    EXPECT_EQ(bytes[19], 3); // width and height, big-endian, in the header chunk
    EXPECT_EQ(bytes[23], 2);

    const struct {
        std::filesystem::path path;
        const char* logged;
    } failures[] = {
        {"/nonexistent-folder/shot.png", "could not be written"},
        {"/dev/full", "could not be written"}, // opens, but no byte fits
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.path.string());
        EXPECT_FALSE(image.SavePng(f.path));
        EXPECT_EQ(log.Count(engine::LogLevel::Error, f.path.string(), f.logged), 1u);
    }
    EXPECT_FALSE(Image(0, 0, {}).SavePng(path));
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
