// The frame of the window front end. Clicks run between engine frames, so the world they change
// is laid out again before it is drawn.
#include "platform/render/FrontEnd.h"

#include "platform/engine/ButtonWidget.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/FirstPersonView.h"
#include "platform/review/ReviewService.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cmath>
#include <string>

namespace render {

namespace {

Density DisplayDensity(const Window& window) {
    std::string reason;
    const float dpi = window.DisplayDpi(reason);
    const Density density = Density::FromDpi(dpi);
    if (density.Known())
        engine::LogInfo("display: " + std::to_string(std::lround(dpi)) + " dpi");
    else if (dpi == 0)
        engine::LogInfo("display: no density (" + reason + "), the short side counts as 360 dp");
    else
        engine::LogInfo("display: a density of " + std::to_string(dpi) +
                        " dpi is not believable, the short side counts as 360 dp");
    return density;
}

} // namespace

std::unique_ptr<FrontEnd> FrontEnd::Open(const Settings& settings, std::string& reason) {
    std::unique_ptr<Window> window = Window::Open(settings.window, reason);
    if (!window) return nullptr;
    engine::LogInfo("window: " + window->RendererName());
    return std::unique_ptr<FrontEnd>(new FrontEnd(std::move(window), settings));
}

FrontEnd::FrontEnd(std::unique_ptr<Window> window, const Settings& settings)
    : window_(std::move(window)), keepFrames_(settings.keepFrames),
      world_(std::make_unique<WorldRenderer>()),
      ui_(std::make_unique<UiRenderer>(settings.fontPath)) {
    window_->SetInsets(settings.insets);
    density_ = settings.density ? *settings.density : DisplayDensity(*window_);
    if (settings.audio) audio_.Open();
    review::ReviewService::SetCardPresenter(
        [this](review::ReviewCard card) { screen_.Overlay().PresentReview(std::move(card)); });
}

FrontEnd::~FrontEnd() {
    review::ReviewService::SetCardPresenter({}); // a card still up counts as dismissed
    // GL objects go while the context is current.
    ui_.reset();
    world_.reset();
}

CanvasSpace FrontEnd::Canvas() const {
    return window_->PixelCanvas();
}

float FrontEnd::DpUnits() const {
    const CanvasSpace canvas = Canvas();
    return density_.PixelsPerDp(canvas.Width(), canvas.Height()) / canvas.Scale();
}

UiLayout::Rect FrontEnd::SafeArea() const {
    const CanvasSpace::Area safe = Canvas().SafeArea();
    return {safe.min.x, safe.min.y, safe.max.x, safe.max.y};
}

bool FrontEnd::RunFrame(engine::Engine& world) {
    if (!Poll(world)) return false;
    Draw(world);
    return true;
}

bool FrontEnd::Poll(engine::Engine& world) {
    if (closed_) return false;
    input_.BeginFrame();
    const CanvasSpace points = window_->PointCanvas();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        input_.Handle(event, points);
    if (input_.CloseRequested()) {
        closed_ = true;
        world.Flush();
        return false;
    }
    if (input_.FocusLost()) pressed_.clear(); // their releases will not come
    window_->SetPointerLock(world.App().GetPointerLock());
    // Components that place themselves by the screen hear of a new size before the clicks.
    world.ResizeScreen(window_->PixelWidth(), window_->PixelHeight());

    const CanvasSpace canvas = Canvas();
    screen_.Build(world, canvas.Size(), SafeArea());
    ClickButtons(world, canvas);
    return true;
}

void FrontEnd::Draw(engine::Engine& world) {
    if (closed_) return;
    const CanvasSpace canvas = Canvas();
    screen_.Build(world, canvas.Size(), SafeArea()); // the engine frame may have changed it
    std::vector<OverlayLayer::Panel> panels = screen_.Overlay().Panels();
    panels.insert(panels.end(), extra_.begin(), extra_.end());
    const FirstPersonView view = FirstPersonView::Read(world);
    std::vector<const engine::ButtonWidget*> held;
    for (const auto& [pointer, button] : pressed_)
        if (const engine::ButtonWidget* b = button.Get()) held.push_back(b);
    ui_->Prepare(screen_.Layout(), held, panels, view.Panels(canvas.Size()),
                 PaintWidgets(world, screen_.Layout()));
    audio_.Follow(world);
    // A screen whose backdrop hides the world and whose canvas has not changed (a menu left
    // alone) is still on the window: drawn again it would cost the same again for nothing.
    const std::optional<engine::Color> cover = ui_->Cover();
    if (!input_.Exposed() && ui_->SameAsSubmitted(canvas)) return;

    // Straight into the window's own buffers: a frame drawn aside and copied over cost a fill
    // and a copy of every pixel each frame.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const CanvasSpace::Box box = canvas.Drawn();
    if (canvas.Letterboxed()) {
        // Black bars above and below, then nothing drawn outside the band, clears included.
        glViewport(0, 0, canvas.Width(), canvas.Height());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x, box.y, box.width, box.height);
    }
    glViewport(box.x, box.y, box.width, box.height);
    if (cover) {
        glClearColor(cover->r, cover->g, cover->b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    } else {
        world_->Draw(world, box.width, box.height, view);
    }
    ui_->Submit(canvas);
    glDisable(GL_SCISSOR_TEST);
    if (keepFrames_) lastFrame_.Take(canvas.Width(), canvas.Height());
    window_->Swap();
    ++framesDrawn_;
}

void FrontEnd::ClickButtons(engine::Engine& world, CanvasSpace canvas) {
    const bool pointerLocked = world.App().GetPointerLock() == engine::PointerLock::Locked;
    for (const PointerEvent& event : input_.PointerEvents()) {
        const std::pair<bool, std::int64_t> pointer{event.touch, event.finger};
        if (!event.touch && pointerLocked) { // the mouse aims; its pointer is hidden
            pressed_.erase(pointer);
            continue;
        }
        const Hit hit = screen_.At(event.position);
        if (event.kind == PointerEvent::Kind::Down) {
            // Whatever stands over a button takes the press; the release then clicks nothing.
            pressed_[pointer] = hit.kind == Hit::Kind::Button ? hit.button : nullptr;
            continue;
        }
        const auto it = pressed_.find(pointer);
        engine::ButtonWidget* down = it == pressed_.end() ? nullptr : it->second.Get();
        if (it != pressed_.end()) pressed_.erase(it);
        if (hit.kind == Hit::Kind::Overlay) {
            screen_.Tap(world, event.position);
            continue;
        }
        if (down && down == hit.button) {
            down->Click();
            screen_.Build(world, canvas.Size(), SafeArea()); // the handlers may have changed it
        }
    }
}

bool FrontEnd::DismissReview(engine::Engine& world) {
    const std::optional<UiLayout::Rect> notNow = screen_.Overlay().ReviewDismiss();
    if (!notNow) return false;
    screen_.Tap(world, notNow->Centre());
    return true;
}

Image FrontEnd::ReadFrame() const {
    if (!keepFrames_) {
        engine::LogError("no frame to read: the window keeps no frames");
        return Image(0, 0, {});
    }
    return lastFrame_.Read();
}

bool FrontEnd::SaveScreenshot(const std::filesystem::path& path) const {
    return ReadFrame().SavePng(path);
}

} // namespace render
