// The engine's frame loop and the lifecycle hooks of its components: construction, the steps of
// a frame, and the created/enabled/started/disabled order as objects are shown and hidden.
#include "platform/engine/Engine.h"
#include "platform/engine/GuardedCall.h"

#include <algorithm>
#include <cassert>

namespace engine {

// ---- construction

Engine::Engine(EngineSettings settings)
    : random_(settings.seed),
      store_(settings.store ? std::move(settings.store) : std::make_unique<PreferenceStore>()),
      config_(std::move(settings.config)),
      fixedStepNanos_(std::max<std::int64_t>(1, Clock::ToNanos(settings.fixedStepSeconds))) {
    assert(current_ == nullptr && "only one engine runs at a time");
    current_ = this;
    Log::SetCurrent(&log_);
    // The clock holds the step in seconds for components and physics, while RunFixedSteps counts
    // in whole nanoseconds: 0.02 s is 20,000,000. That count is kept at 1 or more, as a step of 0
    // would never use up the accumulated time.
    clock_.SetFixedDelta(static_cast<float>(settings.fixedStepSeconds));
}

Engine::~Engine() {
    for (auto& root : roots_)
        Destroy(*root);
    FinishDestroys();
    roots_.clear();
    // Cached search results hold plain pointers to components that are now gone; the new version
    // keeps them from being used.
    WorldChanged();
    templates_.clear();
    pendingLoad_.reset();
    // Comes after the objects are torn down, so that values they stored on the way out are written
    // too.
    Flush();
    Log::SetCurrent(nullptr);
    current_ = nullptr;
}

void Engine::Flush() {
    if (store_->IsDirty()) store_->Save();
}

void Engine::ResizeScreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        LogWarning("screen size " + std::to_string(width) + " x " + std::to_string(height) +
                   " ignored: both must be positive");
        return;
    }
    if (!app_.SetScreenSize(width, height)) return;
    // Listeners taken first: a handler may show, hide or destroy others.
    std::vector<Ref<Component>> listeners;
    // The visitor returns false throughout because true would end the walk.
    VisitLive([&](SceneObject& o) {
        if (!o.ActiveInHierarchy()) return false;
        for (const auto& c : o.components_)
            if (c->IsActiveAndEnabled()) listeners.emplace_back(c.get());
        return false;
    });
    // Each listener is checked again at its turn, since an earlier handler may have destroyed or
    // disabled it.
    for (const Ref<Component>& listener : listeners)
        if (Component* c = listener.Get(); c && c->IsActiveAndEnabled())
            Guarded(*c, "OnScreenResized", [&] { c->OnScreenResized(); });
}

// ---- the frame

void Engine::Frame(double realSeconds) {
    clock_.Advance(realSeconds); // this frame's wall and game time
    // The scheduler learns the new time before any hook runs, but what is due runs only after
    // OnFrame.
    scheduler_.SetNow(clock_.GameNanos());
    queue_.Drain();  // completions handed over by background work
    RunStarts();     // OnStarted of components enabled since last frame
    RunFixedSteps(); // fixed steps due in this frame's game time
    RunFrameHooks(); // OnFrame
    tweens_.Advance(clock_.UnscaledDeltaNanos()); // fades, on wall time
    scheduler_.RunDue(clock_.GameNanos());        // routine waits and delayed calls that came due
    RunGuiPasses();                               // OnGuiPass: layout, then draw
    EndFrame();                                   // destroys, scene switch, store write
}

void Engine::RunStarts() {
    // Walks by index because OnStarted may append to the vector and move its storage. Components
    // added this way start in the same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) { // starts may enable more
        Component* c = pendingStarts_[i].Get();
        // A component enabled, disabled and enabled again before its start is listed twice;
        // started_ skips the second entry. One that is disabled now is dropped and queued again by
        // Register when next enabled.
        if (!c || c->started_ || !c->IsActiveAndEnabled()) continue;
        // Set before the hook, so a component that is disabled and enabled again inside OnStarted
        // is not queued for a second start.
        c->started_ = true;
        Guarded(*c, "OnStarted", [&] { c->OnStarted(); });
        if (c->IsActiveAndEnabled()) Register(*c);
    }
    pendingStarts_.clear();
}

void Engine::RunFixedSteps() {
    constexpr int kMaxStepsPerFrame = 8; // a long stall drops time instead of spiralling
    // Time short of a full step carries over: with 20 ms steps, a 50 ms frame runs two and leaves
    // 10 ms. Scaled time is used, so a time scale of 0 adds nothing.
    fixedAccumulator_ += clock_.DeltaNanos();
    int steps = 0;
    while (fixedAccumulator_ >= fixedStepNanos_) {
        // Eight steps run and a ninth that is due clears the rest: after a 200 ms stall with 20 ms
        // steps, 160 ms are simulated and 40 ms dropped.
        if (++steps > kMaxStepsPerFrame) {
            fixedAccumulator_ = 0;
            break;
        }
        fixedAccumulator_ -= fixedStepNanos_;
        fixedHooks_.ForEach(
            [](Component& c) { Guarded(c, "OnFixedStep", [&] { c.OnFixedStep(); }); });
        // Follows the hooks, so the physics step works with what they have just changed.
        physics_.Step(clock_.FixedDelta());
    }
}

void Engine::RunFrameHooks() {
    frameHooks_.ForEach([](Component& c) { Guarded(c, "OnFrame", [&] { c.OnFrame(); }); });
}

void Engine::RunGuiPasses() {
    // The layout pass finishes for all listed components before the first one draws.
    for (GuiPass pass : {GuiPass::Layout, GuiPass::Draw})
        guiHooks_.ForEach(
            [pass](Component& c) { Guarded(c, "OnGuiPass", [&] { c.OnGuiPass(pass); }); });
}

void Engine::EndFrame() {
    FinishDestroys();
    if (pendingLoad_) {
        // A load without an operation switches in this frame. An asynchronous one takes a build
        // step while stages are left, then switches once it is not held. The test for a missing
        // operation must come first, as it guards the dereference after it.
        if (pendingLoad_->operation && !pendingLoad_->build->stages_.empty()) {
            StepAsyncLoad();
        } else if (!pendingLoad_->operation || !pendingLoad_->operation->IsSwitchHeld()) {
            SwitchScene();
        } else {
            // Built and held: only the switch is left.
            pendingLoad_->operation->SetProgress(0.99f);
        }
    }
    // Hooks may unregister components in the middle of a walk, so the lists are compacted here,
    // when none is running.
    frameHooks_.Compact();
    fixedHooks_.Compact();
    guiHooks_.Compact();
    if (store_->IsDirty()) store_->Save();
}

// ---- lifecycle

void Engine::Register(Component& c) {
    // Keeps frame, fixed and GUI hooks from running before OnStarted: RunStarts registers the
    // component again once it has started.
    if (!c.started_) {
        pendingStarts_.emplace_back(&c);
        return;
    }
    if (c.hooks_ & Component::kFrameHook) frameHooks_.Add(c);
    if (c.hooks_ & Component::kFixedHook) fixedHooks_.Add(c);
    if (c.hooks_ & Component::kGuiHook) guiHooks_.Add(c);
}

void Engine::Unregister(Component& c) {
    // Called for components not yet started too, which are in none of the lists, so Remove has to
    // accept an absent one. Their entry in pendingStarts_ stays and is skipped there.
    frameHooks_.Remove(c);
    fixedHooks_.Remove(c);
    guiHooks_.Remove(c);
}

void Engine::RunCreateAndEnable(Component& c) {
    SceneObject& object = c.Object();
    if (c.destroyed_ || !object.IsLive() || !object.ActiveInHierarchy()) return;
    if (!c.created_) {
        // Set before the hook, so hiding and showing the object from inside OnCreated does not run
        // it twice.
        c.created_ = true;
        Guarded(c, "OnCreated", [&] { c.OnCreated(); });
        // OnCreated may have destroyed the component or hidden its object; OnEnabled then has to
        // wait for the next activation.
        if (c.destroyed_ || !object.ActiveInHierarchy()) return;
    }
    if (c.enabled_ && !c.enabledFired_) {
        // IsActiveAndEnabled reads this flag, so it is already true inside OnEnabled. If the hook
        // disables the component, the check below keeps it out of the lists.
        c.enabledFired_ = true;
        Guarded(c, "OnEnabled", [&] { c.OnEnabled(); });
        if (c.IsActiveAndEnabled()) Register(c);
    }
}

void Engine::RunDisable(Component& c) {
    // Pairs each OnDisabled with an earlier OnEnabled: a component already disabled hears nothing
    // when its object is hidden.
    if (!c.enabledFired_) return;
    // Cleared and unregistered before the hook, so that enabling the component again from
    // OnDisabled is not undone afterwards.
    c.enabledFired_ = false;
    Unregister(c);
    Guarded(c, "OnDisabled", [&] { c.OnDisabled(); });
}

namespace {
void CollectBecomingActive(SceneObject& o, std::vector<SceneObject*>& out) {
    // Goes by the object's own flag, as activeInHierarchy_ is not set yet. An object switched off
    // itself keeps its whole subtree out; parents are listed before their children.
    if (o.IsDestroyed() || !o.ActiveSelf()) return;
    out.push_back(&o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        CollectBecomingActive(o.Child(i), out);
}
void CollectActive(SceneObject& o, std::vector<SceneObject*>& out) {
    // Subtrees that are already hidden are left out, having been disabled earlier.
    if (!o.ActiveInHierarchy()) return;
    out.push_back(&o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        CollectActive(o.Child(i), out);
}
} // namespace

std::vector<Component*> Engine::ComponentsOf(const SceneObject& o) {
    std::vector<Component*> list;
    list.reserve(o.ComponentCount());
    for (std::size_t i = 0; i < o.ComponentCount(); ++i)
        list.push_back(&o.ComponentAt(i));
    return list;
}

void Engine::Activate(const std::vector<SceneObject*>& tops) {
    // Every object reads as active before the first hook runs, as if all had been shown at once.
    std::vector<SceneObject*> objects;
    for (SceneObject* top : tops)
        CollectBecomingActive(*top, objects);
    for (SceneObject* o : objects)
        o->activeInHierarchy_ = true;
    // Between the flags and the hooks, so that a lookup made in OnCreated already finds all the
    // objects being shown.
    WorldChanged();
    for (SceneObject* o : objects) {
        if (!o->ActiveInHierarchy() || o->destroyed_) continue;
        for (Component* c : ComponentsOf(*o))
            RunCreateAndEnable(*c);
    }
}

void Engine::Deactivate(SceneObject& top) {
    std::vector<SceneObject*> objects;
    CollectActive(top, objects);
    for (SceneObject* o : objects)
        o->activeInHierarchy_ = false;
    WorldChanged();
    for (SceneObject* o : objects) {
        // Hiding an object ends its routines before OnDisabled runs; RunDisable by itself does not
        // touch them.
        scheduler_.StopAllOf(*o);
        for (Component* c : ComponentsOf(*o))
            RunDisable(*c);
    }
}

void Engine::MakeLive(SceneObject& object) {
    WorldChanged();
    object.engine_ = this;
    for (auto& c : object.components_)
        c->host_ = this;
    // RunCreateAndEnable does nothing for an object until this is set. Hidden children are made
    // live as well, so they are ready when first shown.
    object.live_ = true;
    for (auto& child : object.children_)
        MakeLive(*child);
}

void Engine::AttachRoot(std::unique_ptr<SceneObject> root) {
    // Taken before the move, which leaves `root` null.
    SceneObject& attached = *root;
    roots_.push_back(std::move(root));
    WorldChanged();
    MakeLive(attached);
    // The whole tree is live by now. A root that is switched off joins the world hidden and runs
    // no hooks yet.
    if (attached.activeSelf_) Activate({&attached});
}

} // namespace engine
