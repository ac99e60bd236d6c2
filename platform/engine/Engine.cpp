#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <functional>

namespace engine {

namespace {

// Kept out of line so the guarded call below stays a plain call on the hot path.
[[gnu::cold, gnu::noinline]] void ReportHookFailure(Component& component, const char* hook) {
    const std::string where = std::string(hook) + " of '" + component.Object().Name() + "' failed";
    try {
        throw;
    } catch (const std::exception& e) {
        LogError(where + ": " + e.what());
    } catch (...) {
        LogError(where);
    }
}

// A hook that throws ends that call only; the frame goes on.
template <class F>
inline void Guarded(Component& component, const char* hook, F&& call) {
    try {
        call();
    } catch (...) {
        ReportHookFailure(component, hook);
    }
}

} // namespace

// ---- HookList

void HookList::Add(Component& c) {
    if (c.slots_[kind_] != Component::kNoSlot) return;
    c.slots_[kind_] = static_cast<std::uint32_t>(items_.size());
    items_.push_back(&c);
}

void HookList::Remove(Component& c) {
    const std::uint32_t slot = c.slots_[kind_];
    if (slot == Component::kNoSlot) return;
    items_[slot] = nullptr;
    c.slots_[kind_] = Component::kNoSlot;
    ++holes_;
}

void HookList::Compact() {
    if (holes_ == 0) return;
    std::size_t out = 0;
    for (Component* c : items_) {
        if (!c) continue;
        c->slots_[kind_] = static_cast<std::uint32_t>(out);
        items_[out++] = c;
    }
    items_.resize(out);
    holes_ = 0;
}

// ---- construction

Engine::Engine(EngineSettings settings)
    : random_(settings.seed),
      store_(settings.store ? std::move(settings.store) : std::make_unique<PreferenceStore>()),
      config_(std::move(settings.config)),
      fixedStepNanos_(std::max<std::int64_t>(1, Clock::ToNanos(settings.fixedStepSeconds))) {
    assert(current_ == nullptr && "only one engine runs at a time");
    current_ = this;
    Log::SetCurrent(&log_);
    clock_.SetFixedDelta(static_cast<float>(settings.fixedStepSeconds));
}

Engine::~Engine() {
    for (auto& root : roots_)
        Destroy(*root);
    FinishDestroys();
    roots_.clear();
    templates_.clear();
    pendingLoad_.reset();
    Flush();
    Log::SetCurrent(nullptr);
    current_ = nullptr;
}

Engine& Engine::Current() {
    assert(current_ && "no engine is running");
    return *current_;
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
    VisitLive([&](SceneObject& o) {
        if (!o.ActiveInHierarchy()) return false;
        for (const auto& c : o.components_)
            if (c->IsActiveAndEnabled()) listeners.emplace_back(c.get());
        return false;
    });
    for (const Ref<Component>& listener : listeners)
        if (Component* c = listener.Get(); c && c->IsActiveAndEnabled())
            Guarded(*c, "OnScreenResized", [&] { c->OnScreenResized(); });
}

// ---- the frame

void Engine::Frame(double realSeconds) {
    clock_.Advance(realSeconds); // this frame's wall and game time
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
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) { // starts may enable more
        Component* c = pendingStarts_[i].Get();
        if (!c || c->started_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        Guarded(*c, "OnStarted", [&] { c->OnStarted(); });
        if (c->IsActiveAndEnabled()) Register(*c);
    }
    pendingStarts_.clear();
}

void Engine::RunFixedSteps() {
    constexpr int kMaxStepsPerFrame = 8; // a long stall drops time instead of spiralling
    fixedAccumulator_ += clock_.DeltaNanos();
    int steps = 0;
    while (fixedAccumulator_ >= fixedStepNanos_) {
        if (++steps > kMaxStepsPerFrame) {
            fixedAccumulator_ = 0;
            break;
        }
        fixedAccumulator_ -= fixedStepNanos_;
        fixedHooks_.ForEach(
            [](Component& c) { Guarded(c, "OnFixedStep", [&] { c.OnFixedStep(); }); });
        physics_.Step(clock_.FixedDelta());
    }
}

void Engine::RunFrameHooks() {
    frameHooks_.ForEach([](Component& c) { Guarded(c, "OnFrame", [&] { c.OnFrame(); }); });
}

void Engine::RunGuiPasses() {
    for (GuiPass pass : {GuiPass::Layout, GuiPass::Draw})
        guiHooks_.ForEach(
            [pass](Component& c) { Guarded(c, "OnGuiPass", [&] { c.OnGuiPass(pass); }); });
}

void Engine::EndFrame() {
    FinishDestroys();
    if (pendingLoad_) {
        if (pendingLoad_->operation && !pendingLoad_->build->stages_.empty()) {
            StepAsyncLoad();
        } else {
            SwitchScene();
        }
    }
    frameHooks_.Compact();
    fixedHooks_.Compact();
    guiHooks_.Compact();
    if (store_->IsDirty()) store_->Save();
}

// ---- lifecycle

void Engine::Register(Component& c) {
    if (!c.started_) {
        pendingStarts_.emplace_back(&c);
        return;
    }
    if (c.hooks_ & Component::kFrameHook) frameHooks_.Add(c);
    if (c.hooks_ & Component::kFixedHook) fixedHooks_.Add(c);
    if (c.hooks_ & Component::kGuiHook) guiHooks_.Add(c);
}

void Engine::Unregister(Component& c) {
    frameHooks_.Remove(c);
    fixedHooks_.Remove(c);
    guiHooks_.Remove(c);
}

void Engine::RunCreateAndEnable(Component& c) {
    SceneObject& object = c.Object();
    if (c.destroyed_ || !object.IsLive() || !object.ActiveInHierarchy()) return;
    if (!c.created_) {
        c.created_ = true;
        Guarded(c, "OnCreated", [&] { c.OnCreated(); });
        if (c.destroyed_ || !object.ActiveInHierarchy()) return;
    }
    if (c.enabled_ && !c.enabledFired_) {
        c.enabledFired_ = true;
        Guarded(c, "OnEnabled", [&] { c.OnEnabled(); });
        if (c.IsActiveAndEnabled()) Register(c);
    }
}

void Engine::RunDisable(Component& c) {
    if (!c.enabledFired_) return;
    c.enabledFired_ = false;
    Unregister(c);
    Guarded(c, "OnDisabled", [&] { c.OnDisabled(); });
}

namespace {
void CollectBecomingActive(SceneObject& o, std::vector<SceneObject*>& out) {
    if (o.IsDestroyed() || !o.ActiveSelf()) return;
    out.push_back(&o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        CollectBecomingActive(o.Child(i), out);
}
void CollectActive(SceneObject& o, std::vector<SceneObject*>& out) {
    if (!o.ActiveInHierarchy()) return;
    out.push_back(&o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        CollectActive(o.Child(i), out);
}
std::vector<Component*> ComponentsOf(const SceneObject& o) {
    std::vector<Component*> list;
    list.reserve(o.ComponentCount());
    for (std::size_t i = 0; i < o.ComponentCount(); ++i)
        list.push_back(&o.ComponentAt(i));
    return list;
}
} // namespace

void Engine::Activate(const std::vector<SceneObject*>& tops) {
    // Every object reads as active before the first hook runs, as if all had been shown at once.
    std::vector<SceneObject*> objects;
    for (SceneObject* top : tops)
        CollectBecomingActive(*top, objects);
    for (SceneObject* o : objects)
        o->activeInHierarchy_ = true;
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
    for (SceneObject* o : objects) {
        scheduler_.StopAllOf(*o);
        for (Component* c : ComponentsOf(*o))
            RunDisable(*c);
    }
}

void Engine::MakeLive(SceneObject& object) {
    object.engine_ = this;
    object.live_ = true;
    for (auto& child : object.children_)
        MakeLive(*child);
}

void Engine::AttachRoot(std::unique_ptr<SceneObject> root) {
    SceneObject& attached = *root;
    roots_.push_back(std::move(root));
    MakeLive(attached);
    if (attached.activeSelf_) Activate({&attached});
}

// ---- objects

SceneObject& Engine::CreateObject(std::string name) {
    AttachRoot(std::make_unique<SceneObject>(std::move(name)));
    return *roots_.back();
}

void Engine::MarkDestroyed(SceneObject& object) {
    object.destroyed_ = true;
    object.ReleaseHandle();
    scheduler_.StopAllOf(object);
    for (auto& c : object.components_) {
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        c->ReleaseHandle();
        Unregister(*c);
    }
    for (auto& child : object.children_)
        if (!child->destroyed_) MarkDestroyed(*child);
}

void Engine::Destroy(SceneObject& object) {
    if (object.destroyed_) return;
    MarkDestroyed(object);
    destroyedObjects_.push_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.destroyed_) return;
    scheduler_.StopAllOf(component);
    component.destroyed_ = true;
    component.ReleaseHandle();
    Unregister(component);
    destroyedComponents_.push_back(&component);
}

void Engine::FinishDestroys() {
    auto endHooks = [](Component& c) {
        if (c.enabledFired_) {
            c.enabledFired_ = false;
            Guarded(c, "OnDisabled", [&] { c.OnDisabled(); });
        }
        if (c.created_) {
            c.created_ = false;
            Guarded(c, "OnDestroyed", [&] { c.OnDestroyed(); });
        }
    };
    std::function<void(SceneObject&)> endTree = [&](SceneObject& o) {
        for (Component* c : ComponentsOf(o))
            endHooks(*c);
        for (auto& child : o.children_)
            endTree(*child);
    };

    // Hooks may destroy more; repeat until quiet. Nothing is freed before every hook of a
    // round has run, and an object is freed only through its top-most destroyed ancestor.
    while (!destroyedObjects_.empty() || !destroyedComponents_.empty()) {
        std::vector<Component*> components;
        components.swap(destroyedComponents_);
        std::vector<SceneObject*> objects;
        objects.swap(destroyedObjects_);

        for (Component* c : components)
            endHooks(*c);
        for (SceneObject* o : objects)
            endTree(*o);

        auto hasDestroyedAncestor = [](const SceneObject& o) {
            for (SceneObject* p = o.parent_; p; p = p->parent_)
                if (p->destroyed_) return true;
            return false;
        };
        std::vector<Component*> freeComponents;
        for (Component* c : components)
            if (!c->Object().destroyed_ && !hasDestroyedAncestor(c->Object()))
                freeComponents.push_back(c);
        std::vector<SceneObject*> freeObjects;
        for (SceneObject* o : objects)
            if (!hasDestroyedAncestor(*o)) freeObjects.push_back(o);

        for (Component* c : freeComponents) {
            auto& list = c->Object().components_;
            std::erase_if(list, [c](const auto& p) { return p.get() == c; });
        }
        // One pass per owner list: freeing many roots stays linear.
        std::vector<SceneObject*> freedRoots;
        for (SceneObject* o : freeObjects) {
            if (o->parent_) {
                std::erase_if(o->parent_->children_, [o](const auto& p) { return p.get() == o; });
            } else {
                freedRoots.push_back(o);
            }
        }
        if (!freedRoots.empty()) {
            std::sort(freedRoots.begin(), freedRoots.end(), std::less<>{});
            auto freed = [&](const std::unique_ptr<SceneObject>& p) {
                return std::binary_search(freedRoots.begin(), freedRoots.end(), p.get(),
                                          std::less<>{});
            };
            std::erase_if(roots_, freed);
            std::erase_if(templates_, freed);
        }
    }
}

void Engine::SetParent(SceneObject& child, SceneObject* parent) {
    if (child.destroyed_ || child.parent_ == parent) return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == &child) return; // would make a loop
    const Vector3 position = child.Position();
    const Quaternion rotation = child.Rotation();

    auto& from = child.parent_ ? child.parent_->children_ : roots_;
    auto it =
        std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &child; });
    if (it == from.end()) return; // not part of the world
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from.erase(it);
    const bool wasActive = child.activeInHierarchy_;
    child.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(owned));
    child.SetPosition(position);
    child.SetRotation(rotation);

    const bool nowActive =
        child.activeSelf_ && child.live_ && (!parent || parent->activeInHierarchy_);
    if (nowActive && !wasActive) Activate({&child});
    if (!nowActive && wasActive) Deactivate(child);
}

std::unique_ptr<SceneObject> Engine::CopyTree(const SceneObject& original, RefMap& map,
                                              std::vector<Component*>& copies) {
    auto copy = std::make_unique<SceneObject>(original.name_);
    copy->tag_ = original.tag_;
    copy->activeSelf_ = original.activeSelf_;
    copy->localPosition_ = original.localPosition_;
    copy->localRotation_ = original.localRotation_;
    map.Add(original.Handle(), *copy);
    for (const auto& c : original.components_) {
        if (c->destroyed_) continue;
        std::unique_ptr<Component> clone = c->Clone();
        clone->object_ = copy.get();
        map.Add(c->Handle(), *clone);
        copies.push_back(clone.get());
        copy->components_.push_back(std::move(clone));
    }
    for (const auto& child : original.children_) {
        if (child->destroyed_) continue;
        auto childCopy = CopyTree(*child, map, copies);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

SceneObject& Engine::Copy(const SceneObject& original) {
    return Copy(original, original.Position(), original.Rotation());
}

SceneObject& Engine::Copy(const SceneObject& original, Vector3 position, Quaternion rotation) {
    RefMap map;
    std::vector<Component*> copies;
    std::unique_ptr<SceneObject> copy = CopyTree(original, map, copies);
    map.Seal();
    for (Component* c : copies)
        c->RemapRefs(map);
    copy->localPosition_ = position;
    copy->localRotation_ = rotation.Normalized();
    SceneObject& placed = *copy;
    AttachRoot(std::move(copy));
    return placed;
}

void Engine::KeepAcrossLoads(SceneObject& object) {
    object.Root().keepAcrossLoads_ = true;
}

SceneObject* Engine::FindObject(std::string_view name) const {
    SceneObject* found = nullptr;
    VisitLive([&](SceneObject& o) {
        if (!o.ActiveInHierarchy()) return false;
        if (o.name_ == name) found = &o;
        return found != nullptr;
    });
    return found;
}

std::size_t Engine::LiveObjectCount() const {
    std::size_t count = 0;
    VisitLive([&](SceneObject&) {
        ++count;
        return false;
    });
    return count;
}

// ---- scenes

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    scenes_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const {
    return scenes_.find(name) != scenes_.end();
}

bool Engine::LoadScene(std::string_view name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        LogError("no scene named '" + std::string(name) + "'");
        return false;
    }
    if (pendingLoad_)
        LogWarning("load of '" + pendingLoad_->build->sceneName_ + "' replaced by '" +
                   std::string(name) + "'");
    PendingLoad load;
    load.build = std::make_unique<SceneBuild>(it->first);
    load.build->stages_.push_back(it->second);
    pendingLoad_ = std::move(load);
    return true;
}

AsyncOperation Engine::LoadSceneAsync(std::string_view name) {
    AsyncOperation operation;
    if (!LoadScene(name)) {
        operation.Complete();
        return operation;
    }
    pendingLoad_->operation = operation;
    return operation;
}

void Engine::StepAsyncLoad() {
    SceneBuild& build = *pendingLoad_->build;
    SceneBuilder stage = std::move(build.stages_.front());
    build.stages_.pop_front();
    stage(build);
    ++build.stagesDone_;
    // The switch itself counts as the last step, so progress reaches 1 only with it.
    const auto total = static_cast<float>(build.stagesDone_ + build.stages_.size() + 1);
    pendingLoad_->operation->SetProgress(static_cast<float>(build.stagesDone_) / total);
}

void Engine::SwitchScene() {
    PendingLoad load = std::move(*pendingLoad_);
    pendingLoad_.reset();
    SceneBuild& build = *load.build;
    while (!build.stages_.empty()) {
        SceneBuilder stage = std::move(build.stages_.front());
        build.stages_.pop_front();
        stage(build);
    }

    for (auto& root : roots_)
        if (!root->keepAcrossLoads_) Destroy(*root);
    FinishDestroys();
    templates_ = std::move(build.templates_);
    sceneName_ = build.sceneName_;

    // The new scene appears at once: every object is live and active before the first hook.
    std::vector<SceneObject*> added;
    for (auto& root : build.roots_) {
        added.push_back(root.get());
        roots_.push_back(std::move(root));
    }
    for (SceneObject* root : added)
        MakeLive(*root);
    Activate(added);
    if (load.operation) load.operation->Complete();
}

} // namespace engine
