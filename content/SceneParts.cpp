#include "content/SceneParts.h"

#include "platform/engine/BoxCollider.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/RigidBody.h"

namespace content {

using engine::Primitive;
using engine::SceneObject;

SceneObject& Solid(SceneObject& parent, std::string name, Primitive primitive, engine::Vector3 at,
                   engine::Vector3 size, engine::Color color) {
    SceneObject& part = parent.AddChild(std::move(name));
    part.SetLocalPosition(at);
    part.Add<engine::Shape>(primitive, size, color);
    part.Add<engine::BoxCollider>().size = size;
    return part;
}

void SoldierBody(SceneObject& enemy, engine::Color color) {
    constexpr engine::Vector3 kSize{0.6f, 1.8f, 0.6f};
    constexpr engine::Vector3 kCentre{0, 0.9f, 0};
    enemy.Add<engine::Shape>(Primitive::Capsule, kSize, color).center = kCentre;
    auto& box = enemy.Add<engine::BoxCollider>();
    box.center = kCentre;
    box.size = kSize;
}

void FallenBody(SceneObject& body, engine::Color color) {
    constexpr engine::Vector3 kSize{0.6f, 0.3f, 1.8f};
    body.Add<engine::Shape>(Primitive::Box, kSize, color);
    body.Add<engine::BoxCollider>().size = kSize;
    body.Add<engine::RigidBody>().mass = 80;
}

void Walls(SceneObject& parent, float halfX, float halfZ, float height, engine::Color color) {
    Solid(parent, "WallNorth", Primitive::Box, {0, height / 2, halfZ}, {2 * halfX, height, 0.5f},
          color);
    Solid(parent, "WallSouth", Primitive::Box, {0, height / 2, -halfZ}, {2 * halfX, height, 0.5f},
          color);
    Solid(parent, "WallEast", Primitive::Box, {halfX, height / 2, 0}, {0.5f, height, 2 * halfZ},
          color);
    Solid(parent, "WallWest", Primitive::Box, {-halfX, height / 2, 0}, {0.5f, height, 2 * halfZ},
          color);
}

} // namespace content
