// The window front end: owns the window, the world and UI renderers, the audio output and the
// input, and runs one frame of them against the engine: events in, the window's size reported,
// clicks and taps on UI buttons, the world drawn, the canvas over it, the frame shown, the audio
// sources followed. The app drives it; the game never calls it.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/render/AudioOutput.h"
#include "platform/render/CanvasSpace.h"
#include "platform/render/Density.h"
#include "platform/render/FrameReadBack.h"
#include "platform/render/HitTest.h"
#include "platform/render/Image.h"
#include "platform/render/InputState.h"
#include "platform/render/Insets.h"
#include "platform/render/OverlayLayer.h"
#include "platform/render/UiLayout.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/Window.h"
#include "platform/render/WorldRenderer.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class ButtonWidget;
class Engine;
} // namespace engine

namespace render {

class FrontEnd {
public:
    struct Settings {
        Window::Settings window;
        bool audio = true;              // false: no sound device is opened
        std::filesystem::path fontPath; // empty: the system's DejaVu Sans
        // Each frame is copied back before it is shown, for ReadFrame and SaveScreenshot: on a
        // software renderer that costs about as much as clearing the window. Off, they have no
        // frame to give.
        bool keepFrames = true;
        // What of the screen the system keeps (a phone reports it; the desktop has none).
        Insets insets;
        // How fine the screen is; none: as the display reports it.
        std::optional<Density> density;
    };

    // Null, with `reason` set, when no window can be opened (no display, no GL ES 3 context).
    static std::unique_ptr<FrontEnd> Open(const Settings& settings, std::string& reason);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // One frame: polls the window's events, reports the window's size in pixels to the engine
    // (Engine::ResizeScreen: components hear a new size), clicks the buttons under a left click
    // or a tap (press and release on the same button, while the pointer is not locked for mouse
    // look),
    // draws the world and then the UI, and swaps. False once the window has been closed;
    // nothing is drawn then.
    bool RunFrame(engine::Engine& world);
    // The two halves of RunFrame, so the caller can map the input and step the engine between
    // them. Poll is false once the window has been closed; Draw then does nothing.
    bool Poll(engine::Engine& world);
    void Draw(engine::Engine& world);

    // The last frame drawn, top row first; empty before the first frame, or (logged) when frames
    // are not kept.
    Image ReadFrame() const;
    // Writes the last frame as a PNG; false (logged) when it cannot or frames are not kept.
    bool SaveScreenshot(const std::filesystem::path& path) const;

    const InputState& Input() const { return input_; }
    const UiLayout& Layout() const { return screen_.Layout(); }
    // The loading screen and ads over the canvas; while it covers the screen pointers reach it
    // and not the buttons under it.
    const OverlayLayer& Overlay() const { return screen_.Overlay(); }
    // What a pointer at a canvas point reaches, as the last frame laid it out.
    const HitTest& Screen() const { return screen_; }
    HitTest& Screen() { return screen_; }
    // Panels the app adds over the canvas for this frame (the touch controls), drawn last.
    void SetExtraPanels(std::vector<OverlayLayer::Panel> panels) { extra_ = std::move(panels); }
    const std::vector<OverlayLayer::Panel>& ExtraPanels() const { return extra_; }
    // The canvas as drawn: the window's pixels.
    CanvasSpace Canvas() const;
    // The part of the canvas left by the insets, in canvas units: where the widgets are laid out.
    UiLayout::Rect SafeArea() const;
    void SetInsets(Insets insets) { window_->SetInsets(insets); }
    // Where this frame's clicks and taps landed on a button or the overlay, in canvas units:
    // a tap at each point reaches the same through the hit test.
    const std::vector<engine::Vector2>& Taps() const { return taps_; }
    // How fine the screen is: what makes a dp, the unit of finger sizes.
    Density ScreenDensity() const { return density_; }
    void SetDensity(Density density) { density_ = density; }
    // Canvas units in one dp on the window as it is now.
    float DpUnits() const;
    // Frames drawn and shown so far; a frame the window already shows (a screen left alone
    // over an opaque backdrop) is not drawn again.
    long long FramesDrawn() const { return framesDrawn_; }
    Window& GetWindow() { return *window_; }
    const WorldRenderer& World() const { return *world_; }
    AudioOutput& Audio() { return audio_; }
    bool HasFont() const { return ui_->HasFont(); }

private:
    explicit FrontEnd(std::unique_ptr<Window> window, const Settings& settings);
    void ClickButtons(engine::Engine& world, CanvasSpace canvas);

    // Destroyed last: the GL objects below need its context.
    std::unique_ptr<Window> window_;
    FrameReadBack lastFrame_;
    bool keepFrames_;
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<UiRenderer> ui_;
    AudioOutput audio_;
    InputState input_;
    HitTest screen_;
    Density density_;
    std::vector<OverlayLayer::Panel> extra_;
    std::vector<engine::Vector2> taps_;
    // The button each held pointer went down on: the mouse (false, 0) or a finger (true, id).
    std::map<std::pair<bool, std::int64_t>, engine::Ref<engine::ButtonWidget>> pressed_;
    long long framesDrawn_ = 0;
    bool closed_ = false;
};

} // namespace render
