// Off-screen colour and depth buffers, the copy to the window and the read-back.
#include "platform/render/FrameTarget.h"

#include "platform/engine/Log.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <string>

namespace render {

FrameTarget::~FrameTarget() {
    // Deletes GL objects, so the context must still be current when a target that holds any is
    // destroyed.
    Release();
}

void FrameTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zero marks "no object" for the checks here and in Begin, Present and Read, so a second
    // Release does nothing.
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

bool FrameTarget::Begin(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Storage is made anew only on the first call or a change of size; the old picture is lost
    // with it.
    if (framebuffer_ == 0 || width != width_ || height != height_) {
        Release();
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            engine::LogError("frame buffer of " + std::to_string(width) + " x " +
                             std::to_string(height) + " refused (status " + std::to_string(status) +
                             ")");
            // Leaves the window's buffer bound and no objects held, so Present does nothing, Read
            // is empty and the next Begin tries again.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            Release();
            return false;
        }
        // Recorded only once the buffers are accepted, so width_ and height_ describe storage that
        // exists.
        width_ = width;
        height_ = height;
    }
    // Needed for a kept target too, since Present leaves the window's buffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    return true;
}

void FrameTarget::Present(int windowWidth, int windowHeight) const {
    if (!framebuffer_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Colour only: the window's depth stays as it was. Where the sizes differ, each window pixel
    // takes the nearest frame pixel, without blending. The viewport keeps the frame's size.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image FrameTarget::Read() const {
    if (!framebuffer_) return Image(0, 0, {});
    const auto w = static_cast<std::size_t>(width_), h = static_cast<std::size_t>(height_);
    std::vector<std::uint8_t> bottomFirst(w * h * 4);
    // Only the read binding changes here, and it ends at the window's buffer; the drawing binding
    // stays, so a frame in progress can go on.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    std::vector<std::uint8_t> topFirst(bottomFirst.size());
    const std::size_t row = w * 4;
    // Turns the rows over, as glReadPixels starts at the bottom: with h = 3, the top row comes
    // from row 2.
    for (std::size_t y = 0; y < h; ++y)
        std::copy_n(bottomFirst.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * row), row,
                    topFirst.begin() + static_cast<std::ptrdiff_t>(y * row));
    return Image(width_, height_, std::move(topFirst));
}

} // namespace render
