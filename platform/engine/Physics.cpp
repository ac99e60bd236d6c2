// Physics-lite: fixed-step integration of rigid bodies, push-out from solid boxes, trigger
// entries, and ray, overlap and sliding-box queries. Works on registered components through
// weak refs; knows nothing of the frame loop beyond the step it is handed.
#include "platform/engine/Physics.h"

#include "platform/engine/BoxCollider.h"
#include "platform/engine/GuardedCall.h"
#include "platform/engine/Log.h"
#include "platform/engine/RigidBody.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <tuple>

namespace engine {

namespace {

// Faces closer than this count as touching: a box resting on a floor or sliding along a wall
// must not catch on rounding.
constexpr float kSkin = 1e-4f;

struct Bounds {
    Vector3 min, max;
};

float& Axis(Vector3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
float Axis(const Vector3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

Bounds BoundsOf(const BoxCollider& collider) {
    Bounds b;
    collider.WorldBounds(b.min, b.max);
    return b;
}

// Strict: boxes that only touch do not overlap.
bool Overlap(const Bounds& a, const Bounds& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y &&
           a.min.z < b.max.z && b.min.z < a.max.z;
}

// On `object` itself or somewhere below it.
bool IsOnOrUnder(const SceneObject& owner, const SceneObject* object) {
    if (!object) return false;
    for (const SceneObject* o = &owner; o; o = o->Parent())
        if (o == object) return true;
    return false;
}

bool IsUsable(const BoxCollider* c) {
    return c && c->IsActiveAndEnabled();
}

// Gives the first usable solid box in component order, or null. An object with several solid boxes
// is therefore pushed out by that one alone.
BoxCollider* SolidColliderOf(const SceneObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* c = dynamic_cast<BoxCollider*>(&object.ComponentAt(i));
        if (IsUsable(c) && !c->isTrigger && c->IsAlive()) return c;
    }
    return nullptr;
}

// Orders contacts by trigger first and then by the other side. The generation is part of the key,
// so a reused index does not pass for the collider that held it before.
auto Key(const HandleId& trigger, const HandleId& other) {
    return std::tuple(trigger.index, trigger.generation, other.index, other.generation);
}

} // namespace

// ---- registration

void Physics::Register(BoxCollider& collider) {
    const Ref<BoxCollider> ref(collider);
    // A second registration is dropped; a collider listed twice would be tested twice and yield
    // each of its contacts twice.
    if (std::find(colliders_.begin(), colliders_.end(), ref) == colliders_.end())
        colliders_.push_back(ref);
}

void Physics::Unregister(BoxCollider& collider) {
    // Matched by identity: a destroyed collider's ref no longer resolves but still compares.
    const HandleId id = collider.Handle();
    // Refs that no longer resolve are swept out on the same pass, whichever collider is being
    // removed.
    std::erase_if(colliders_, [&](const Ref<BoxCollider>& r) { return r.Id() == id || !r; });
}

void Physics::Register(RigidBody& body) {
    const Ref<RigidBody> ref(body);
    // A body listed twice would be integrated twice in one step and move at double speed.
    if (std::find(bodies_.begin(), bodies_.end(), ref) == bodies_.end()) bodies_.push_back(ref);
}

void Physics::Unregister(RigidBody& body) {
    const HandleId id = body.Handle();
    std::erase_if(bodies_, [&](const Ref<RigidBody>& r) { return r.Id() == id || !r; });
}

// ---- the step

void Physics::Step(float seconds) {
    // No handler runs while bodies move, so the list holds still until the trigger reports.
    for (const Ref<RigidBody>& ref : bodies_) {
        RigidBody* body = ref.Get();
        if (!body || !body->IsActiveAndEnabled()) continue;
        if (!body->isKinematic) Integrate(*body, seconds);
        // Cleared for kinematic bodies as well, so force gathered while a body is kinematic does
        // not act on it once it stops being so.
        body->accumulatedForce_ = {};
    }
    ReportTriggers();
}

// Velocity is updated first and the position then moves by the new velocity. After that the body
// is pushed out of each solid box it overlaps, one box after the other in registration order, in a
// single pass.
void Physics::Integrate(RigidBody& body, float seconds) {
    Vector3 acceleration = body.useGravity ? gravity : Vector3{};
    // A zero, negative or non-finite mass would make the division meaningless. Such a body still
    // falls under gravity, and the flag keeps the message to one per body instead of one per step.
    if (body.mass > 0 && std::isfinite(body.mass)) {
        acceleration += body.accumulatedForce_ / body.mass;
    } else if (!body.reportedBadMass_) {
        body.reportedBadMass_ = true;
        std::ostringstream text;
        text << "rigid body on '" << body.Object().Name() << "' has mass " << body.mass
             << "; forces on it are ignored";
        LogError(text.str());
    }
    body.velocity += acceleration * seconds;
    // The factor stops at 0, so strong drag halts a body rather than reversing it: drag 60 over
    // 0.02 s would give 1 - 1.2 = -0.2.
    if (body.drag > 0) body.velocity = body.velocity * std::max(0.0f, 1.0f - body.drag * seconds);

    SceneObject& object = body.Object();
    object.SetPosition(object.Position() + body.velocity * seconds);

    const BoxCollider* own = SolidColliderOf(object);
    // Without a solid box of its own the body moves freely through everything.
    if (!own) return;
    for (const Ref<BoxCollider>& ref : colliders_) {
        const BoxCollider* other = ref.Get();
        if (!IsUsable(other) || other->isTrigger || IsOnOrUnder(other->Object(), &object)) continue;
        // Read again for each box, because a push out of an earlier one has already moved the
        // body.
        const Bounds a = BoundsOf(*own);
        const Bounds b = BoundsOf(*other);
        if (!Overlap(a, b)) continue;
        // Out along the axis of least penetration, towards the side the body's centre is on.
        int axis = 0;
        float push = 0;
        float least = std::numeric_limits<float>::max();
        for (int i = 0; i < 3; ++i) {
            const float up = Axis(b.max, i) - Axis(a.min, i);   // to leave over b's max face
            const float down = Axis(a.max, i) - Axis(b.min, i); // to leave under b's min face
            const float centreA = Axis(a.min, i) + Axis(a.max, i);
            const float centreB = Axis(b.min, i) + Axis(b.max, i);
            // Example on one axis: the body spans 0 to 2 and the box 1.5 to 4. The centre sums are
            // 2 and 5.5, so the body leaves downwards: depth 2 - 1.5 = 0.5 and push -0.5. Doubled
            // centres serve, since they are only compared with each other.
            const float depth = centreA >= centreB ? up : down;
            // On equal depths the earlier axis stays, in the order x, y, z.
            if (depth < least) {
                least = depth;
                axis = i;
                push = centreA >= centreB ? up : -down;
            }
        }
        Vector3 shift;
        Axis(shift, axis) = push;
        object.SetPosition(object.Position() + shift);
        float& along = Axis(body.velocity, axis);
        // Only speed against the push is removed. A body already moving out keeps its speed, and
        // the other two axes are untouched, so it can slide along the face.
        if (along * push < 0) along = 0; // no speed left into the box
    }
}

// Works in two phases: first it compares all usable colliders using bounds taken once, then it
// calls the handlers. Handlers may destroy or move objects, so none runs while the overlaps are
// being gathered.
void Physics::ReportTriggers() {
    struct Entry {
        Ref<BoxCollider> collider;
        Bounds bounds;
    };
    std::vector<Entry> live;
    live.reserve(colliders_.size());
    for (const Ref<BoxCollider>& ref : colliders_)
        if (BoxCollider* c = ref.Get(); IsUsable(c)) live.push_back({ref, BoundsOf(*c)});

    std::vector<Contact> now;
    std::vector<Contact> entered;
    // The binary search below needs this order; the contacts were stored in the order the
    // colliders were walked.
    std::sort(contacts_.begin(), contacts_.end(), [](const Contact& x, const Contact& y) {
        return Key(x.trigger, x.other) < Key(y.trigger, y.other);
    });
    for (const Entry& trigger : live) {
        const BoxCollider& t = *trigger.collider;
        if (!t.isTrigger) continue;
        for (const Entry& other : live) {
            // Boxes on the same object never trigger each other. The other side may itself be a
            // trigger, in which case the pair is found once from each side and both objects are
            // told.
            if (&other.collider->Object() == &t.Object()) continue;
            if (!Overlap(trigger.bounds, other.bounds)) continue;
            const Contact contact{trigger.collider.Id(), other.collider.Id()};
            now.push_back(contact);
            const bool wasInside =
                std::binary_search(contacts_.begin(), contacts_.end(), contact,
                                   [](const Contact& x, const Contact& y) {
                                       return Key(x.trigger, x.other) < Key(y.trigger, y.other);
                                   });
            if (!wasInside) entered.push_back(contact);
        }
    }
    // Stored before any handler runs. A pair that still overlaps in the next step is found here
    // and not reported again, while one that parted drops out and counts as a new entry when it
    // returns.
    contacts_ = std::move(now);

    for (const Contact& contact : entered) {
        // Earlier handlers may have destroyed either side.
        auto* trigger = static_cast<BoxCollider*>(HandleTable::Resolve(contact.trigger));
        auto* other = static_cast<BoxCollider*>(HandleTable::Resolve(contact.other));
        if (!trigger || !other) continue;
        const Ref<SceneObject> otherObject(other->Object());
        const SceneObject& owner = trigger->Object();
        // Handlers can add or remove components, so the loop walks a copied list of weak refs
        // instead of the object's own list.
        std::vector<Ref<Component>> listeners;
        for (std::size_t i = 0; i < owner.ComponentCount(); ++i)
            listeners.emplace_back(owner.ComponentAt(i));
        for (const Ref<Component>& ref : listeners) {
            Component* c = ref.Get();
            SceneObject* o = otherObject.Get();
            // With the other object gone there is nothing left to report to the remaining
            // listeners. A listener that is gone or disabled is merely skipped.
            if (!o) break;
            if (!c || !c->IsActiveAndEnabled()) continue;
            Guarded(*c, "OnTriggerContact", [&] { c->OnTriggerContact(*o); });
        }
    }
}

// ---- queries

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           const SceneObject* ignore) const {
    // Unit length makes the ray parameter a distance in world units. Turning the ray into a box's
    // axes keeps lengths, so distances from different boxes compare directly.
    const Vector3 dir = direction.Normalized();
    if (dir == Vector3{}) {
        LogWarning("raycast with a zero direction hits nothing");
        return std::nullopt;
    }
    std::optional<RaycastHit> nearest;
    for (const Ref<BoxCollider>& ref : colliders_) {
        BoxCollider* c = ref.Get();
        if (!IsUsable(c) || c->isTrigger || IsOnOrUnder(c->Object(), ignore)) continue;
        // Slab test in the box's own axes.
        const Quaternion rotation = c->Object().Rotation();
        const Quaternion toLocal = rotation.Inverse();
        const Vector3 middle = c->Object().Position() + rotation.Rotate(c->center);
        const Vector3 o = toLocal.Rotate(origin - middle);
        const Vector3 d = toLocal.Rotate(dir);
        float enter = -std::numeric_limits<float>::infinity();
        float leave = std::numeric_limits<float>::infinity();
        int enterAxis = -1;
        bool missed = false;
        for (int i = 0; i < 3 && !missed; ++i) {
            const float half = std::abs(Axis(c->size, i)) * 0.5f;
            const float oi = Axis(o, i);
            const float di = Axis(d, i);
            if (std::abs(di) < 1e-8f) {
                // A direction this close to parallel would divide by almost zero. Between the two
                // faces the slab sets no limit on the ray; outside them the box is missed.
                missed = oi < -half || oi > half; // parallel to this slab and outside it
                continue;
            }
            // Example: a half size of 1, origin -5 and direction 1 give 4 and 6, so the ray is
            // inside this slab from 4 to 6. With direction -1 and origin 5 the two come out as 6
            // and 4 and are swapped.
            float t0 = (-half - oi) / di;
            float t1 = (half - oi) / di;
            if (t0 > t1) std::swap(t0, t1);
            // The ray is inside the box only once it has entered the last of its slabs, so the
            // largest entry is the hit and its axis names the face. The smallest exit ends the
            // span; an entry beyond it is a miss.
            if (t0 > enter) {
                enter = t0;
                enterAxis = i;
            }
            leave = std::min(leave, t1);
            missed = enter > leave;
        }
        // A ray that starts inside a box does not hit it.
        if (missed || enterAxis < 0 || enter < 0 || enter > maxDistance) continue;
        // At equal distance the collider registered earlier is kept.
        if (nearest && enter >= nearest->distance) continue;
        Vector3 localNormal;
        // The face that is hit looks against the ray: travelling towards +x it is the -x face, so
        // the normal is -1 on that axis before it is turned back into world space.
        Axis(localNormal, enterAxis) = Axis(d, enterAxis) > 0 ? -1.0f : 1.0f;
        nearest = RaycastHit{c, origin + dir * enter, rotation.Rotate(localNormal), enter};
    }
    return nearest;
}

std::vector<BoxCollider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents,
                                              const SceneObject* ignore) const {
    // The extents are half sizes and must not be negative, or min would exceed max and the overlap
    // test would lose its meaning.
    const Bounds box{center - halfExtents, center + halfExtents};
    std::vector<BoxCollider*> found;
    for (const Ref<BoxCollider>& ref : colliders_) {
        BoxCollider* c = ref.Get();
        if (!IsUsable(c) || c->isTrigger || IsOnOrUnder(c->Object(), ignore)) continue;
        if (Overlap(box, BoundsOf(*c))) found.push_back(c);
    }
    return found;
}

Vector3 Physics::MoveBox(Vector3 center, Vector3 halfExtents, Vector3 delta, bool& grounded,
                         const SceneObject* ignore) const {
    grounded = false;
    // The bounds are gathered once, since nothing but the mover changes place during the call.
    std::vector<Bounds> solids;
    for (const Ref<BoxCollider>& ref : colliders_) {
        const BoxCollider* c = ref.Get();
        if (!IsUsable(c) || c->isTrigger || IsOnOrUnder(c->Object(), ignore)) continue;
        solids.push_back(BoundsOf(*c));
    }
    // Height comes last, so that the floor is looked for under the place the sideways moves have
    // reached. Each axis starts from the centre the previous one left, which is what makes the box
    // slide.
    for (int axis : {0, 2, 1}) {
        const float step = Axis(delta, axis);
        if (step == 0) continue;
        const Bounds mover{center - halfExtents, center + halfExtents};
        const float half = Axis(halfExtents, axis);
        const float from = Axis(center, axis);
        float to = from + step;
        bool stopped = false;
        for (const Bounds& s : solids) {
            // Only boxes across the path on the other two axes, with a face ahead of the mover:
            // a box already entered is left alone so the mover can get out of it.
            bool across = true;
            // Both sides are narrowed by the skin. A box standing on a floor overlaps it in height
            // by rounding at most, and without this margin the floor would block the sideways
            // move.
            for (int other = 0; other < 3; ++other)
                if (other != axis)
                    across = across && Axis(s.min, other) < Axis(mover.max, other) - kSkin &&
                             Axis(mover.min, other) < Axis(s.max, other) - kSkin;
            if (!across) continue;
            if (step > 0) {
                const float face = Axis(s.min, axis);
                // With the mover's front at 1.0 and a step of 0.5, faces from 0.9999 up to just
                // under 1.5 count. A face further back belongs to a box already entered, and one
                // at 1.5 or beyond is not passed by this step.
                if (face < Axis(mover.max, axis) - kSkin || face >= Axis(mover.max, axis) + step)
                    continue;
                // For a centre at 0.5, half size 0.5 and a face at 1.2 the limit is 0.7. A face at
                // 0.99995 would give 0.49995, so the limit is held at 0.5 and the mover is never
                // pushed backwards. Keeping the smallest limit makes the order of the boxes
                // irrelevant.
                const float limit = std::max(from, face - half);
                if (limit < to) {
                    to = limit;
                    stopped = true;
                }
            } else {
                // The mirror image for a negative step: the box's max face counts, and the largest
                // limit wins.
                const float face = Axis(s.max, axis);
                if (face > Axis(mover.min, axis) + kSkin || face <= Axis(mover.min, axis) + step)
                    continue;
                const float limit = std::min(from, face + half);
                if (limit > to) {
                    to = limit;
                    stopped = true;
                }
            }
        }
        Axis(center, axis) = to;
        // Only a downward move can set this, so a call whose delta has no downward part returns
        // false even when the box stands on a floor.
        if (axis == 1 && step < 0 && stopped) grounded = true;
    }
    return center;
}

} // namespace engine
