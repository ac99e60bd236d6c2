// Where the world is seen from. The rule, kept simple: the first shown object, walking the
// world's roots and their children in order, that is named "Main Camera" or tagged
// "MainCamera"; else the first such object that is hidden; else a default view from 10 m back
// at eye height looking along +z. No GPU.
#pragma once

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace engine {
class Engine;
}

namespace render {

struct CameraPose {
    static constexpr const char* kCameraName = "Main Camera";
    static constexpr const char* kCameraTag = "MainCamera";
    static constexpr float kVerticalFovDegrees = 60.0f;

    engine::Vector3 position{0.0f, 1.7f, -10.0f};
    engine::Quaternion rotation;
    bool fromCamera = false; // false: the default view

    static CameraPose Choose(const engine::Engine& world);
};

} // namespace render
