// SDL2 window and GL ES 3.0 context. The video subsystem is taken per window and given back
// when it closes, beside one hold on it (and on the GL driver) kept until the process ends:
// let go at exit, so that the driver's threads are gone before it ends, every time the same.
#include "platform/render/Window.h"

#include "platform/engine/Log.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <string_view>

namespace render {

namespace {

// Every shared object loaded now stays mapped for the rest of the process: what the driver
// kept is still named by the leak checker's reports (and matched by its suppressions) after
// the display is let go.
void PinLoadedObjects() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

// The threads of this process, as the system counts them.
int ThreadCount() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        (void)entry;
        ++count;
    }
    return count;
}

} // namespace

std::unique_ptr<Window> Window::Open(const Settings& settings, std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!settings.allowOffscreen && (driver == "offscreen" || driver == "dummy")) {
        // SDL falls back to these when it finds no display.
        reason = "no display (SDL would use its '" + std::string(driver) + "' driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24); // the world is drawn straight into the window
    if (!driverKept_) {
        threadsBefore_ = ThreadCount();
        // The display and GL driver are kept for the rest of the process once loaded: the driver
        // leaks a little inside itself at every load, and windows come and go in tests.
        const bool held = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!held || SDL_GL_LoadLibrary(nullptr) != 0) {
            reason = std::string("no GL driver: ") + SDL_GetError();
            if (held) SDL_QuitSubSystem(SDL_INIT_VIDEO);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
        driverKept_ = true;
        if (!releaseAtExit_) std::atexit([] { ReleaseDisplay(); });
        releaseAtExit_ = true;
    }

    // The game is landscape: a phone keeps it on its side, either way round.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    std::unique_ptr<Window> window(new Window());
    ++open_;
    window->window_ = SDL_CreateWindow(
        settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
        settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->window_) {
        reason = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        reason = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string versionText = version ? version : "";
    if (versionText.rfind("OpenGL ES 3", 0) != 0) {
        reason = "the context is not OpenGL ES 3 but '" + versionText + "'";
        return nullptr;
    }
    window->rendererName_ = versionText + ", " + (renderer ? renderer : "unknown renderer");
    if (SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0 && settings.vsync)
        engine::LogInfo(std::string("window: no vertical sync: ") + SDL_GetError());
    return window;
}

Window::~Window() {
    if (lock_ != engine::PointerLock::None) SetPointerLock(engine::PointerLock::None);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    --open_;
}

bool Window::ReleaseDisplay() {
    if (open_ > 0) return false;
    if (!driverKept_) return true;
    PinLoadedObjects();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    driverKept_ = false;
    // The driver's threads are told to end and joined; the system takes a moment more to let
    // them go. Waited for, so nothing is still ending when the process ends.
    for (int i = 0; i < 1000 && ThreadCount() > threadsBefore_; ++i)
        SDL_Delay(5);
    return true;
}

std::uint32_t Window::Id() const {
    return SDL_GetWindowID(window_);
}

int Window::PointWidth() const {
    int w = 0;
    SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}

int Window::PointHeight() const {
    int h = 0;
    SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}

float Window::DisplayDpi(std::string& reason) const {
    const int display = SDL_GetWindowDisplayIndex(window_);
    float dpi = 0;
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) {
        reason = SDL_GetError();
        return 0;
    }
    return dpi;
}

CanvasSpace Window::PixelCanvas() const {
    return CanvasSpace(PixelWidth(), PixelHeight(), insets_);
}

CanvasSpace Window::PointCanvas() const {
    // Insets come in pixels; points are the same surface on a coarser or finer grid.
    const int pointWidth = PointWidth(), pixelWidth = std::max(PixelWidth(), 1);
    const auto points = [&](int pixels) {
        return static_cast<int>(std::lround(static_cast<double>(pixels) * pointWidth / pixelWidth));
    };
    return CanvasSpace(
        pointWidth, PointHeight(),
        {points(insets_.left), points(insets_.top), points(insets_.right), points(insets_.bottom)});
}

int Window::PixelWidth() const {
    int w = 0;
    SDL_GL_GetDrawableSize(window_, &w, nullptr);
    return w;
}

int Window::PixelHeight() const {
    int h = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &h);
    return h;
}

bool Window::SetPointerLock(engine::PointerLock lock) {
    if (lock == lock_) return true;
    const bool relative = lock == engine::PointerLock::Locked;
    const bool grab = lock != engine::PointerLock::None;
    const bool ok = SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE) == 0;
    SDL_SetWindowGrab(window_, grab ? SDL_TRUE : SDL_FALSE);
    if (!ok) {
        if (!lockRefusalLogged_)
            engine::LogWarning(std::string("window: pointer lock refused: ") + SDL_GetError());
        lockRefusalLogged_ = true;
        return false;
    }
    lock_ = lock;
    return true;
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

} // namespace render
