// Base of every game and platform component. Lifecycle, in this order for one component:
//   OnCreated   once, when its object is first active in the world
//   OnEnabled   each time it becomes enabled on an active object
//   OnStarted   once, before its first frame, after every object of its scene exists
//   OnFrame, OnFixedStep, OnGuiPass (layout, then draw), OnTriggerContact
//   OnDisabled  each time it stops being enabled and active
//   OnDestroyed once, at the end of the frame in which it was destroyed
// and, outside that order, OnScreenResized whenever the front end reports a new screen size.
// Only components that override OnFrame, OnFixedStep or OnGuiPass are visited for them, so
// override hooks in the public section. Derive through ComponentOf<Derived> to get copying.
#pragma once

#include "platform/engine/ComponentArena.h"
#include "platform/engine/Handle.h"
#include "platform/engine/OperationArgument.h"
#include "platform/engine/OperationTable.h"
#include "platform/engine/RefMap.h"
#include "platform/engine/Routine.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

namespace engine {

class Engine;
class SceneObject;

enum class GuiPass { Layout, Draw };

class Component : public Handled {
public:
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    // Components of every kind live in the component arena, close together.
    static void* operator new(std::size_t size) { return ComponentArena::Allocate(size); }
    static void operator delete(void* block, std::size_t size) {
        ComponentArena::Free(block, size);
    }

    SceneObject& Object() const { return *object_; }
    // The engine that runs this component: its time, store, lookups and services. Kept on the
    // component itself, as many read the frame time through it every frame.
    Engine& Host() const { return host_ ? *host_ : HostBeforeLive(); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the world, and not destroyed.
    bool IsActiveAndEnabled() const { return enabledFired_; }
    bool IsStarted() const { return started_; }

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStarted() {}
    virtual void OnFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnGuiPass(GuiPass) {}
    virtual void OnTriggerContact(SceneObject& /*other*/) {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    // The screen, and so the component's on-screen rectangle, changed size (Engine::ResizeScreen);
    // the new size and orientation are in the app services.
    virtual void OnScreenResized() {}

    // Runs the public operation called `name` (button handlers, delayed calls, messages).
    // Returns false when the component has no such operation. Both look in Operations().
    virtual bool CallOperation(std::string_view name, const OperationArgument& argument);
    bool HasOperation(std::string_view name) const;
    // The class's table of named operations; null for a class that answers none.
    virtual const OperationTable* Operations() const { return nullptr; }

    virtual std::unique_ptr<Component> Clone() const = 0;
    // Points the component's refs to template-internal objects at the copy's own ones.
    virtual void RemapRefs(const RefMap&) {}

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    // Calls the operation by name after `delaySeconds` of game time. It still runs while the
    // object is hidden and is dropped if this component is destroyed first.
    void CallLater(std::string_view operation, double delaySeconds);
    void CancelCalls(std::string_view operation = {});

    template <class T>
    T* Get() const;

    enum Hook : std::uint8_t { kFrameHook = 1, kFixedHook = 2, kGuiHook = 4 };
    template <class T>
    static constexpr std::uint8_t HookMaskOf() {
        std::uint8_t mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>)
            mask |= kFrameHook;
        if constexpr (!std::is_same_v<decltype(&T::OnFixedStep), void (Component::*)()>)
            mask |= kFixedHook;
        if constexpr (!std::is_same_v<decltype(&T::OnGuiPass), void (Component::*)(GuiPass)>)
            mask |= kGuiHook;
        return mask;
    }

protected:
    Component() = default;
    // A copy takes the enabled flag and the hook mask, nothing of the original's life.
    Component(const Component& other)
        : Handled(other), hooks_(other.hooks_), enabled_(other.enabled_) {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class HookList;

    static constexpr std::uint32_t kNoSlot = UINT32_MAX;

    Engine& HostBeforeLive() const;

    SceneObject* object_ = nullptr;
    Engine* host_ = nullptr; // its object's engine, once the object is in a running world
    std::uint32_t slots_[3] = {kNoSlot, kNoSlot, kNoSlot}; // frame, fixed, gui lists
    std::uint8_t hooks_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool enabledFired_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

// Gives a component its copy through its own copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    using Base::Base;
};

} // namespace engine
