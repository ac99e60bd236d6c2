// A frame read back from the renderer: RGBA bytes, top row first as a picture is seen, and its
// writing as a PNG file. Knows no window and no GPU.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace render {

class Image {
public:
    struct Rgba {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        friend bool operator==(Rgba, Rgba) = default;
    };

    // `rgba` holds width * height * 4 bytes, top row first.
    Image(int width, int height, std::vector<std::uint8_t> rgba);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixel at column x, row y counted from the top; both must be inside the image.
    Rgba At(int x, int y) const;
    const std::vector<std::uint8_t>& Bytes() const { return rgba_; }

    // Writes a PNG; false, with a log line, when the file cannot be written.
    bool SavePng(const std::filesystem::path& path) const;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
};

} // namespace render
