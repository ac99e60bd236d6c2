// The engine: the running world of scene objects, the frame loop, time, routines and delayed
// calls, scenes, and the services the game reaches (store, log, random, main-thread queue,
// application). One engine runs at a time; a component reaches it through Host(), class-wide code
// through Engine::Current().
// Nothing here knows a window, a renderer or a file format beyond the store's.
#pragma once

#include "platform/engine/AppServices.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Configuration.h"
#include "platform/engine/HookList.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneBuild.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/UiState.h"

#include <cassert>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct EngineSettings {
    std::uint64_t seed = 1;
    double fixedStepSeconds = 0.02;
    std::unique_ptr<PreferenceStore> store; // null: an in-memory store
    Configuration config;                   // empty: every setting at its default
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current() {
        assert(current_ && "no engine is running");
        return *current_;
    }
    static Engine* CurrentOrNull() { return current_; }

    // ---- services
    Clock& Time() { return clock_; }
    engine::Log& Logs() { return log_; }
    engine::Random& Rng() { return random_; }
    PreferenceStore& Store() { return *store_; }
    MainThreadQueue& Queue() { return queue_; }
    AppServices& App() { return app_; }
    const Configuration& Config() const { return config_; }
    Configuration& Config() { return config_; }
    engine::Scheduler& Routines() { return scheduler_; }
    engine::Tweens& Tweens() { return tweens_; }
    UiState& Ui() { return ui_; }
    engine::Physics& Physics() { return physics_; }

    // ---- frame
    // One frame of `realSeconds` wall time; see Engine.cpp for the order of its steps.
    void Frame(double realSeconds);
    // Writes the store out; call once when the game ends or goes to the background.
    void Flush();
    // The front end's report of the screen's size in pixels, between frames: a new size is
    // stored in the app services (with the orientation it gives) and every enabled component
    // on an active object hears OnScreenResized. The same size again does nothing; a size
    // that is not positive is logged and dropped.
    void ResizeScreen(int width, int height);

    // ---- scenes
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Every registered scene's name, in name order.
    std::vector<std::string> SceneNames() const {
        std::vector<std::string> names;
        for (const auto& [name, builder] : scenes_)
            names.push_back(name);
        return names;
    }
    // Replaces the scene at the end of this frame. False (with a log line) for an unknown name.
    bool LoadScene(std::string_view name);
    // Builds the scene over the coming frames (one build stage a frame), then switches to it
    // at the end of a frame and completes the operation. An unknown name completes at once.
    AsyncOperation LoadSceneAsync(std::string_view name);
    const std::string& CurrentSceneName() const { return sceneName_; }
    // Keeps the object's root and its subtree through later scene loads.
    void KeepAcrossLoads(SceneObject& object);

    // ---- objects
    SceneObject& CreateObject(std::string name);
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // A copy of `original` (usually a template) as a new root object, where the original stands
    // or at the given place.
    SceneObject& Copy(const SceneObject& original);
    SceneObject& Copy(const SceneObject& original, Vector3 position, Quaternion rotation);
    // Makes `child` a child of `parent` (null: a root), keeping its world position.
    void SetParent(SceneObject& child, SceneObject* parent);

    // ---- lookups over the running world
    // First active object with exactly this name.
    SceneObject* FindObject(std::string_view name) const;
    // First component of type T that is enabled on an active object.
    template <class T>
    T* FindFirst() const {
        for (const Match& m : Matches<T>(false))
            if (m.component->IsActiveAndEnabled()) return static_cast<T*>(m.found);
        return nullptr;
    }
    // Every component of type T in the running world, hidden ones too when asked.
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const Match& m : Matches<T>(includeInactive))
            if (!m.component->destroyed_) found.push_back(static_cast<T*>(m.found));
        return found;
    }
    std::size_t RootCount() const { return roots_.size(); }
    SceneObject& RootAt(std::size_t index) const { return *roots_.at(index); }
    // The current scene's templates, which stay out of the world and are only copied.
    std::size_t TemplateCount() const { return templates_.size(); }
    SceneObject& TemplateAt(std::size_t index) const { return *templates_.at(index); }
    std::size_t LiveObjectCount() const;

private:
    friend class SceneObject;
    friend class Component;

    // The searches above run many times a frame (every enemy looks for the player and the
    // others): each type's matches, in world order, are kept until the world next changes.
    struct Match {
        Component* component;
        void* found; // the component as the T it was searched for
    };
    struct MatchList {
        std::uint64_t version = 0;
        std::vector<Match> matches;
    };
    // Called wherever an object or component enters, leaves, shows or hides in the world.
    static void WorldChanged() { ++worldVersion_; }
    template <class T>
    static std::size_t SearchSlot() {
        static const std::size_t slot = searchSlots_++;
        return slot;
    }
    // Components of type T on objects not destroyed (and active unless asked), destroyed
    // components among them: each search filters those itself.
    template <class T>
    const std::vector<Match>& Matches(bool includeInactive) const {
        const std::size_t index = SearchSlot<T>() * 2 + (includeInactive ? 1 : 0);
        if (index >= searches_.size()) searches_.resize(index + 1);
        MatchList& list = searches_[index];
        if (list.version != worldVersion_) {
            list.version = worldVersion_;
            list.matches.clear();
            VisitLive([&](SceneObject& o) {
                if (!includeInactive && !o.ActiveInHierarchy()) return false;
                for (const auto& c : o.components_)
                    if (auto* t = dynamic_cast<T*>(c.get())) list.matches.push_back({c.get(), t});
                return false;
            });
        }
        return list.matches;
    }

    // Pre-order over live, not destroyed objects; stops when `visit` returns true.
    template <class F>
    void VisitLive(F&& visit) const {
        for (const auto& root : roots_)
            if (VisitTree(*root, visit)) return;
    }
    template <class F>
    static bool VisitTree(SceneObject& o, F& visit) {
        if (o.destroyed_) return false;
        if (visit(o)) return true;
        for (const auto& child : o.children_)
            if (VisitTree(*child, visit)) return true;
        return false;
    }

    void AttachRoot(std::unique_ptr<SceneObject> root);
    void MakeLive(SceneObject& object);
    void Activate(const std::vector<SceneObject*>& tops);
    void Deactivate(SceneObject& object);
    void RunCreateAndEnable(Component& component);
    void RunDisable(Component& component);
    void Register(Component& component);
    void Unregister(Component& component);
    void MarkDestroyed(SceneObject& object);
    // The object's components as they are now: hooks run over it may add or remove some.
    static std::vector<Component*> ComponentsOf(const SceneObject& object);

    void RunStarts();
    void RunFixedSteps();
    void RunFrameHooks();
    void RunGuiPasses();
    void EndFrame();
    void FinishDestroys();
    void StepAsyncLoad();
    void SwitchScene();

    std::unique_ptr<SceneObject> CopyTree(const SceneObject& original, RefMap& map,
                                          std::vector<Component*>& copies);

    static inline Engine* current_ = nullptr;
    static inline std::uint64_t worldVersion_ = 1; // a fresh list's 0 never matches
    static inline std::size_t searchSlots_ = 0;

    Clock clock_;
    engine::Log log_;
    engine::Random random_;
    std::unique_ptr<PreferenceStore> store_;
    Configuration config_;
    MainThreadQueue queue_;
    AppServices app_;
    engine::Scheduler scheduler_;
    engine::Tweens tweens_;
    UiState ui_;
    engine::Physics physics_;
    std::int64_t fixedStepNanos_;
    std::int64_t fixedAccumulator_ = 0;

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<std::unique_ptr<SceneObject>> templates_; // of the current scene
    HookList frameHooks_{0}, fixedHooks_{1}, guiHooks_{2};
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<SceneObject*> destroyedObjects_;
    std::vector<Component*> destroyedComponents_;

    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string sceneName_;
    struct PendingLoad {
        std::unique_ptr<SceneBuild> build;
        std::optional<AsyncOperation> operation; // set for an asynchronous load
        std::size_t stagesTotal = 0;
    };
    std::optional<PendingLoad> pendingLoad_;
    mutable std::vector<MatchList> searches_;
};

} // namespace engine
