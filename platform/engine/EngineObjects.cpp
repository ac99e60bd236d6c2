// The engine's objects and scenes: making, destroying (deferred to the end of the frame),
// copying templates, reparenting, lookups, and loading scenes.
#include "platform/engine/Engine.h"
#include "platform/engine/GuardedCall.h"

#include <algorithm>
#include <functional>

namespace engine {

// ---- objects

SceneObject& Engine::CreateObject(std::string name) {
    AttachRoot(std::make_unique<SceneObject>(std::move(name)));
    // Relies on AttachRoot leaving the new object last in roots_.
    return *roots_.back();
}

// Marks the whole subtree as gone at once: handles stop resolving and coroutines stop here, while
// end hooks and freeing wait for FinishDestroys. It queues nothing itself; Destroy queues only the
// top object.
void Engine::MarkDestroyed(SceneObject& object) {
    WorldChanged();
    object.destroyed_ = true;
    object.ReleaseHandle();
    scheduler_.StopAllOf(object);
    for (auto& c : object.components_) {
        // A component destroyed on its own earlier has already been unregistered and queued.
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
    // A raw pointer is enough: the owning list keeps the object until FinishDestroys erases it,
    // and endTree reaches the descendants from here.
    destroyedObjects_.push_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.destroyed_) return;
    scheduler_.StopAllOf(component);
    component.destroyed_ = true;
    WorldChanged();
    component.ReleaseHandle();
    Unregister(component);
    destroyedComponents_.push_back(&component);
}

void Engine::FinishDestroys() {
    auto endHooks = [](Component& c) {
        // Each flag is cleared before its hook runs, so a component reached twice, once from its
        // own queue entry and once through its object's tree, hears each hook once. One that was
        // never enabled or created hears nothing.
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
        // Swapping empties the member queues, so a hook that destroys something adds to the next
        // round and not to the vectors being walked here.
        std::vector<Component*> components;
        components.swap(destroyedComponents_);
        std::vector<SceneObject*> objects;
        objects.swap(destroyedObjects_);

        for (Component* c : components)
            endHooks(*c);
        for (SceneObject* o : objects)
            endTree(*o);

        // Decides who frees an object. If a child and then its parent are destroyed, both are
        // queued, but only the parent is erased, and the child's memory goes with it. A parent
        // destroyed by a hook of this round holds its child back until the next round in the same
        // way.
        auto hasDestroyedAncestor = [](const SceneObject& o) {
            for (SceneObject* p = o.parent_; p; p = p->parent_)
                if (p->destroyed_) return true;
            return false;
        };
        // Both free lists are settled before the first erase, because the checks read owners and
        // parent pointers that erasing would invalidate.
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
            // The parent is not destroyed, or this object would have been filtered out, so its
            // child list outlives this round.
            if (o->parent_) {
                std::erase_if(o->parent_->children_, [o](const auto& p) { return p.get() == o; });
            } else {
                freedRoots.push_back(o);
            }
        }
        if (!freedRoots.empty()) {
            // std::less gives unrelated pointers a total order, which the built-in comparison does
            // not promise. With 1000 freed roots, each list entry then costs about 10 comparisons.
            std::sort(freedRoots.begin(), freedRoots.end(), std::less<>{});
            auto freed = [&](const std::unique_ptr<SceneObject>& p) {
                return std::binary_search(freedRoots.begin(), freedRoots.end(), p.get(),
                                          std::less<>{});
            };
            std::erase_if(roots_, freed);
            // Templates have no parent either, so a freed object without one may be owned by this
            // list instead of roots_.
            std::erase_if(templates_, freed);
        }
        WorldChanged();
    }
}

// Moves the child with its subtree to the end of the new parent's children, or of the roots when
// parent is null, keeping its place in the world.
void Engine::SetParent(SceneObject& child, SceneObject* parent) {
    if (child.destroyed_ || child.parent_ == parent) return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == &child) return; // would make a loop
    // Read while the old parent still applies and set again after the move; otherwise the
    // unchanged local pose would be taken relative to the new parent and the child would jump.
    const Vector3 position = child.Position();
    const Quaternion rotation = child.Rotation();

    auto& from = child.parent_ ? child.parent_->children_ : roots_;
    auto it =
        std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &child; });
    if (it == from.end()) return; // not part of the world
    // Ownership is taken out first, so erasing the emptied slot does not delete the child.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from.erase(it);
    const bool wasActive = child.activeInHierarchy_;
    child.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(owned));
    WorldChanged();
    child.SetPosition(position);
    child.SetRotation(rotation);

    // Activation changes only if the move changed the outcome: an active child put under an
    // inactive parent is deactivated, while a move between two active parents fires nothing. This
    // comes last, so hooks see the final parent and pose.
    const bool nowActive =
        child.activeSelf_ && child.live_ && (!parent || parent->activeInHierarchy_);
    if (nowActive && !wasActive) Activate({&child});
    if (!nowActive && wasActive) Deactivate(child);
}

// Builds a detached copy, parents before children, without destroyed parts. The map pairs each
// original handle with its copy, and copies lists the clones whose references the caller must
// still remap. keepAcrossLoads_ is not carried over.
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
    // Passes the world pose, so a copy of a nested object appears in the same place although it
    // becomes a root.
    return Copy(original, original.Position(), original.Rotation());
}

SceneObject& Engine::Copy(const SceneObject& original, Vector3 position, Quaternion rotation) {
    RefMap map;
    std::vector<Component*> copies;
    std::unique_ptr<SceneObject> copy = CopyTree(original, map, copies);
    map.Seal();
    // Remapping waits until the whole tree is cloned, since a component may refer to an object or
    // component copied after it.
    for (Component* c : copies)
        c->RemapRefs(map);
    // The copy has no parent, so its local pose is its world pose.
    copy->localPosition_ = position;
    copy->localRotation_ = rotation.Normalized();
    SceneObject& placed = *copy;
    AttachRoot(std::move(copy));
    return placed;
}

void Engine::KeepAcrossLoads(SceneObject& object) {
    // The mark goes on the root because SwitchScene checks only roots; the whole tree around the
    // object is therefore kept.
    object.Root().keepAcrossLoads_ = true;
}

SceneObject* Engine::FindObject(std::string_view name) const {
    SceneObject* found = nullptr;
    VisitLive([&](SceneObject& o) {
        // Inactive objects are never found, even when the name matches; the result is null if
        // nothing else does.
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
        // False keeps the visit going, so inactive live objects are counted too.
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

// Only queues the load; the running scene stays until SwitchScene. A second request before then
// replaces the first.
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
    // The builder is copied, not moved, so the scene can be loaded again later.
    load.build->stages_.push_back(it->second);
    pendingLoad_ = std::move(load);
    return true;
}

AsyncOperation Engine::LoadSceneAsync(std::string_view name) {
    AsyncOperation operation;
    if (!LoadScene(name)) {
        // Completed at once, so code waiting on an unknown scene does not wait forever.
        operation.Complete();
        return operation;
    }
    pendingLoad_->operation = operation;
    return operation;
}

// Runs one stage per call. Needs a pending load that has an operation and at least one stage left.
void Engine::StepAsyncLoad() {
    SceneBuild& build = *pendingLoad_->build;
    SceneBuilder stage = std::move(build.stages_.front());
    build.stages_.pop_front();
    stage(build);
    ++build.stagesDone_;
    // The switch itself counts as the last step, so progress reaches 1 only with it.
    const auto total = static_cast<float>(build.stagesDone_ + build.stages_.size() + 1);
    // With one stage done and two left this gives 1 / (1 + 2 + 1) = 0.25; after the third it
    // stands at 0.75.
    pendingLoad_->operation->SetProgress(static_cast<float>(build.stagesDone_) / total);
}

void Engine::SwitchScene() {
    // Taken out before any stage or hook runs, so a LoadScene call made by one of them becomes a
    // new pending load and is not wiped here.
    PendingLoad load = std::move(*pendingLoad_);
    pendingLoad_.reset();
    SceneBuild& build = *load.build;
    // Runs whatever stages are left: all of them for a load that was never stepped.
    while (!build.stages_.empty()) {
        SceneBuilder stage = std::move(build.stages_.front());
        build.stages_.pop_front();
        stage(build);
    }

    for (auto& root : roots_)
        if (!root->keepAcrossLoads_) Destroy(*root);
    // The old scene's end hooks run and its objects are freed before the new roots join the world.
    FinishDestroys();
    templates_ = std::move(build.templates_);
    sceneName_ = build.sceneName_;

    // The new scene appears at once: every object is live and active before the first hook.
    std::vector<SceneObject*> added;
    for (auto& root : build.roots_) {
        // Plain pointers are noted because the move on the next line empties build.roots_.
        added.push_back(root.get());
        roots_.push_back(std::move(root));
    }
    WorldChanged();
    for (SceneObject* root : added)
        MakeLive(*root);
    Activate(added);
    // Reported last, so whoever waits on the operation finds the new scene already active.
    if (load.operation) load.operation->Complete();
}

} // namespace engine
