// Frame pixels and their PNG form (stb_image_write).
#include "platform/render/Image.h"

#include "platform/engine/Log.h"

#include <stb_image_write.h>

#include <cassert>
#include <fstream>

namespace render {

// The check reads the member and not the parameter, which has been moved from by then. The sizes
// are widened before multiplying so that a large image does not overflow int; a 2 by 3 image needs
// 24 bytes.
Image::Image(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    assert(width_ >= 0 && height_ >= 0 &&
           rgba_.size() ==
               static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
}

Image::Rgba Image::At(int x, int y) const {
    assert(x >= 0 && x < width_ && y >= 0 && y < height_);
    // Rows lie one after another, four bytes to a pixel: in an image 4 wide, the pixel at x 1, y 2
    // starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                           static_cast<std::size_t>(x)) *
                          4;
    return {rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}

bool Image::SavePng(const std::filesystem::path& path) const {
    if (width_ == 0 || height_ == 0) {
        engine::LogError("screenshot '" + path.string() + "' not written: the frame is empty");
        return false;
    }
    // Encoded in memory and written here, so a short write is seen (stb's own file writer
    // reports success whatever fwrite did).
    std::vector<std::uint8_t> png;
    // The encoder may hand over its output in several pieces, so each is appended. The lambda
    // captures nothing, as it must to pass as a C function pointer; the vector comes in through
    // context.
    const auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &png, width_, height_, 4, rgba_.data(), width_ * 4) == 0) {
        engine::LogError("screenshot '" + path.string() + "' could not be encoded");
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    file.close();
    // Tested after close, which flushes: a failed open, write or flush all leave the stream in a
    // failed state.
    if (!file) {
        engine::LogError("screenshot '" + path.string() + "' could not be written");
        return false;
    }
    return true;
}

} // namespace render
