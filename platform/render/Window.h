// The desktop window with its OpenGL ES 3.0 context (SDL2), the same drawing API a phone has.
// Opening fails cleanly, with the reason, when no display or no such context can be had.
// Knows nothing of the engine's world; the front end draws into it.
#pragma once

#include "platform/engine/AppServices.h"
#include "platform/render/CanvasSpace.h"
#include "platform/render/Insets.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace render {

class Window {
public:
    struct Settings {
        std::string title = "fps-missions";
        int width = 1280; // window points
        int height = 720;
        bool vsync = true;
        // SDL's offscreen driver stands in for a display only when asked; otherwise a machine
        // without a display is refused, not given an invisible window.
        bool allowOffscreen = false;
    };

    // Null, with `reason` set, when the window or its context cannot be made.
    static std::unique_ptr<Window> Open(const Settings& settings, std::string& reason);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    std::uint32_t Id() const;
    // Size in window points, the unit of mouse positions.
    int PointWidth() const;
    int PointHeight() const;
    // Size in pixels, the unit of drawing.
    int PixelWidth() const;
    int PixelHeight() const;
    // What of the screen the system keeps, in pixels (a phone reports it; none on the desktop).
    void SetInsets(Insets pixels) { insets_ = pixels; }
    Insets PixelInsets() const { return insets_; }
    // The dots per inch of the display the window is on, as the system reports them; 0 (with
    // `reason` set) when it reports none.
    float DisplayDpi(std::string& reason) const;
    // The canvas over the window's pixels, and over its points (the unit of mouse positions):
    // the same canvas units either way.
    CanvasSpace PixelCanvas() const;
    CanvasSpace PointCanvas() const;
    // "OpenGL ES 3.2 Mesa ..., llvmpipe ...": what draws.
    const std::string& RendererName() const { return rendererName_; }

    // Pointer lock as the game asks: Locked hides the pointer and reports relative motion,
    // Confined keeps it inside the window. False (logged once) when the system refuses.
    bool SetPointerLock(engine::PointerLock lock);
    engine::PointerLock PointerLockShown() const { return lock_; }

    // Asks the system for a new size in window points (tools and tests turn the "device" so);
    // the front end reports the new size once the window has it.
    void SetSize(int width, int height);

    void Swap();

    // Lets go of the display and the GL driver kept for the process once no window is open, so
    // the driver's threads end now rather than run on while the process ends; false, and nothing
    // done, while a window is open. Done at exit by itself; a later Open loads them again.
    static bool ReleaseDisplay();

private:
    Window() = default;

    static inline bool driverKept_ = false;
    static inline bool releaseAtExit_ = false;
    static inline int open_ = 0;
    static inline int threadsBefore_ = 0; // when the driver was loaded

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string rendererName_;
    engine::PointerLock lock_ = engine::PointerLock::None;
    Insets insets_;
    bool lockRefusalLogged_ = false;
};

} // namespace render
