// Registration of a rigid body with the running engine's physics while it is enabled; the
// integration itself is in Physics.cpp.
#include "platform/engine/RigidBody.h"

#include "platform/engine/Engine.h"

namespace engine {

void RigidBody::OnEnabled() {
    Host().Physics().Register(*this);
}

void RigidBody::OnDisabled() {
    Host().Physics().Unregister(*this);
}

} // namespace engine
