// An object of a scene: a name, a tag, an active flag, a place in a hierarchy, a position and
// rotation, and its components. Objects are made by the engine (Engine::CreateObject, scene
// builders, copies of templates) and owned by their parent or by the engine; others hold them
// through Ref<SceneObject>.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Engine;

class SceneObject : public Handled {
public:
    explicit SceneObject(std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself, every parent active, and part of the running world.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Showing runs the created/enabled hooks of the subtree; hiding runs the disabled hooks
    // and ends every routine on the subtree's components.
    void SetActive(bool active);
    // In the running world (not a template, not a scene still being built) and not destroyed.
    bool IsLive() const { return live_ && !destroyed_; }
    bool IsDestroyed() const { return destroyed_; }
    // The engine whose world holds this object. An object still being built (a scene not yet
    // switched to, a template) belongs to the running engine.
    Engine& Host() const;

    SceneObject* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject& Child(std::size_t index) const { return *children_.at(index); }
    // First direct child with this exact name.
    SceneObject* FindChild(std::string_view name) const;
    // Makes a new child; in the running world it is live at once.
    SceneObject& AddChild(std::string name);
    SceneObject& Root();

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion r) { localRotation_ = r.Normalized(); }
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    // Turns by the given degrees about the object's own x, y and z axes.
    void RotateLocal(Vector3 degrees);
    Vector3 Forward() const { return Rotation().Rotate({0, 0, 1}); }
    Vector3 Right() const { return Rotation().Rotate({1, 0, 0}); }
    Vector3 Up() const { return Rotation().Rotate({0, 1, 0}); }

    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->hooks_ = Component::HookMaskOf<T>();
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // First component of type T, whatever its enabled state; null if none.
    template <class T>
    T* Get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    // Like Get, then down the children depth first.
    template <class T>
    T* GetInChildren() const {
        if (T* t = Get<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetInChildren<T>()) return t;
        return nullptr;
    }
    std::size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(std::size_t index) const { return *components_.at(index); }

    // Runs the named operation on every component of this object that has it, while the
    // object is active. False (with a log line) when none answered.
    bool Send(std::string_view message, const OperationArgument& argument = {});

private:
    friend class Engine;
    friend class Scheduler;

    void Attach(std::unique_ptr<Component> component);

    Engine* engine_ = nullptr; // set when the object enters a running world
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string name_;
    std::string tag_ = "Untagged";
    Vector3 localPosition_;
    Quaternion localRotation_;
    std::uint32_t routineHead_ = 0; // first routine of this object's components (Scheduler)
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool live_ = false;
    bool destroyed_ = false;
    bool keepAcrossLoads_ = false;
};

template <class T>
T* Component::Get() const {
    return object_->Get<T>();
}

} // namespace engine
