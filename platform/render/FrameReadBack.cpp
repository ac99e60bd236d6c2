// The read-back of the window's buffer and its turn to top row first.
#include "platform/render/FrameReadBack.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace render {

void FrameReadBack::Take(int width, int height) {
    // At least one pixel is kept, so an empty buffer in Read can only mean that nothing was taken
    // yet.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    bottomFirst_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    // GL_BACK names a buffer of the window, so the window's framebuffer must be bound for reading,
    // as FrontEnd::Draw has it.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst_.data());
}

Image FrameReadBack::Read() const {
    if (bottomFirst_.empty()) return Image(0, 0, {});
    const auto w = static_cast<std::size_t>(width_), h = static_cast<std::size_t>(height_);
    const std::size_t row = w * 4;
    std::vector<std::uint8_t> topFirst(bottomFirst_.size());
    // OpenGL gives the bottom row first: of three rows, row 2 is copied to 0, 1 to 1 and 0 to 2.
    for (std::size_t y = 0; y < h; ++y)
        std::copy_n(bottomFirst_.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * row), row,
                    topFirst.begin() + static_cast<std::ptrdiff_t>(y * row));
    return Image(width_, height_, std::move(topFirst));
}

} // namespace render
