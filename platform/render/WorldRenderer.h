// Draws the world as the engine holds it this frame: every shown object's Shape as a lit
// primitive of its size and colour, with one directional light and distance fog, seen from
// the camera that CameraPose chooses; then the enemies' floating health bars facing the camera
// and, over everything, the weapon in the player's hands with its muzzle flash. Needs a
// current context.
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"
#include "platform/render/CameraPose.h"
#include "platform/render/FirstPersonView.h"
#include "platform/render/Mesh.h"
#include "platform/render/ShaderProgram.h"

namespace engine {
class Engine;
class Shape;
} // namespace engine

namespace render {

class Matrix4;

class WorldRenderer {
public:
    struct Lighting {
        engine::Vector3 towardLight{0.35f, 1.0f, -0.45f}; // from the surface to the light
        float ambient = 0.35f;
        engine::Color sky{0.55f, 0.68f, 0.80f, 1.0f}; // the clear colour, and the fog's
        float fogStart = 40.0f;                       // metres from the camera
        float fogEnd = 160.0f;
    };
    static constexpr float kNear = 0.05f;
    static constexpr float kFar = 500.0f;

    WorldRenderer();

    Lighting& Light() { return lighting_; }
    // Clears the frame to the sky and draws the world into a frame of this many pixels, with
    // what the player's eyes add to it.
    void Draw(const engine::Engine& world, int width, int height, const FirstPersonView& view = {});

private:
    void DrawShape(const engine::Shape& shape);
    void DrawBars(const engine::Engine& world, const CameraPose& camera);
    void DrawHeld(const FirstPersonView& view, const CameraPose& camera);
    void DrawMesh(const Mesh& mesh, const Matrix4& place, engine::Vector3 scale,
                  engine::Color color);

    ShaderProgram program_;
    Mesh box_, cylinder_, sphere_, quad_;
    Lighting lighting_;
    int model_, viewProjection_, normalMatrix_, color_, towardLight_, ambient_, camera_, fogColor_,
        fog_, glow_;
};

} // namespace render
