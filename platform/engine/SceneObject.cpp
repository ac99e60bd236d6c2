/*
 * Keeps a tree of owned children in which local transforms and active flags combine with those of
 * the parents. World position and rotation are not stored but worked out up the parent chain on
 * each call, so moving a parent moves its subtree at once. Flag changes and new components reach
 * the engine's hooks only for live objects; before that they are just recorded.
 */
#include "platform/engine/SceneObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

Engine& SceneObject::Host() const {
    return engine_ ? *engine_ : Engine::Current();
}

void SceneObject::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;
    activeSelf_ = active;
    // Outside the running world only the flag changes; no hook runs.
    if (!live_) return;
    // Under a hidden parent, showing a child records its flag but activates nothing.
    const bool parentActive = !parent_ || parent_->activeInHierarchy_;
    if (active && parentActive) {
        engine_->Activate({this});
    } else if (!active && activeInHierarchy_) {
        engine_->Deactivate(*this);
    }
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& child : children_)
        if (!child->destroyed_ && child->name_ == name) return child.get();
    return nullptr;
}

SceneObject& SceneObject::AddChild(std::string name) {
    auto child = std::make_unique<SceneObject>(std::move(name));
    child->parent_ = this;
    child->engine_ = engine_;
    child->live_ = live_;
    // The child's own flag starts true, so the parent's state alone decides.
    child->activeInHierarchy_ = live_ && activeInHierarchy_;
    children_.push_back(std::move(child));
    Engine::WorldChanged();
    return *children_.back();
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return *o;
}

Vector3 SceneObject::Position() const {
    if (!parent_) return localPosition_;
    // With a parent at (10,0,0) turned 180 degrees about y, local (0,0,2) gives world (10,0,-2).
    return parent_->Position() + parent_->Rotation().Rotate(localPosition_);
}

void SceneObject::SetPosition(Vector3 world) {
    localPosition_ =
        parent_ ? parent_->Rotation().Inverse().Rotate(world - parent_->Position()) : world;
}

Quaternion SceneObject::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void SceneObject::SetRotation(Quaternion world) {
    localRotation_ =
        parent_ ? (parent_->Rotation().Inverse() * world).Normalized() : world.Normalized();
}

void SceneObject::RotateLocal(Vector3 degrees) {
    localRotation_ =
        (localRotation_ * Quaternion::Euler(degrees.x, degrees.y, degrees.z)).Normalized();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    component->host_ = engine_;
    Component& added = *component;
    components_.push_back(std::move(component));
    Engine::WorldChanged();
    // Comes last, so hooks find the component already linked and listed.
    if (IsLive() && activeInHierarchy_) engine_->RunCreateAndEnable(added);
}

bool SceneObject::Send(std::string_view message, const OperationArgument& argument) {
    bool answered = false;
    if (IsLive() && activeInHierarchy_) {
        // An operation may add components and reallocate the list, so the loop walks a copy; late
        // additions miss this message.
        std::vector<Component*> snapshot;
        snapshot.reserve(components_.size());
        for (const auto& c : components_)
            snapshot.push_back(c.get());
        for (Component* c : snapshot)
            if (!c->destroyed_ && c->CallOperation(message, argument)) answered = true;
    }
    if (!answered)
        LogWarning("message '" + std::string(message) + "' to '" + name_ + "' has no receiver");
    return answered;
}

} // namespace engine
