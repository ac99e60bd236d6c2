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
#include "platform/render/WeaponModel.h"

#include <array>
#include <string>
#include <vector>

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
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    Lighting& Light() { return lighting_; }
    // Clears the frame to the sky and draws the world into a frame of this many pixels, with
    // what the player's eyes add to it.
    void Draw(const engine::Engine& world, int width, int height, const FirstPersonView& view = {});

private:
    // A shown shape with where its middle is and how far its far side lies from the camera.
    struct Placed {
        const engine::Shape* shape;
        engine::Vector3 centre;
        engine::Vector3 size;
        float far;
    };
    void DrawShape(const Placed& placed);
    void DrawBars(const engine::Engine& world, const CameraPose& camera);
    // The weapon's solid parts, or its flash.
    void DrawHeld(const std::vector<WeaponModel::Part>& parts, const Matrix4& eye, bool glowing);
    // The program for what comes next, its uniforms and the culling changed only when they
    // change.
    enum class Fog { None, PerCorner, PerPixel };
    void Use(Fog fog, bool glowing, bool twoSided);
    // Draws the mesh, or while batching_ queues it to be drawn with its like by DrawBatches.
    void DrawMesh(const Mesh& mesh, const Matrix4& place, engine::Vector3 scale,
                  engine::Color color);

    // A program with its uniforms' places and what they were last set to this frame.
    struct Pass {
        Pass(const char* name, const std::string& vertexShader, const char* fragmentShader);
        ShaderProgram program;
        int viewProjection, towardLight, ambient, camera, twoSided, fogColor, fog;
        bool glowing = false, twoSidedOn = false;
    };

    // Shapes no longer than this across, in metres, are fogged per corner.
    static constexpr float kFogPerCornerSize = 4.0f;
    Pass fogged_, foggedSmall_, clear_;
    Pass* pass_ = nullptr; // in use
    // Round meshes from the finest to the coarsest, chosen by their size on screen.
    int Detail(const Placed& placed) const;

    Mesh box_;
    std::array<Mesh, 4> cylinders_, domes_;
    Mesh quad_;
    float pixelsPerMetre_ = 1.0f; // at a metre from the eye
    Lighting lighting_;
    bool culling_ = false;

    // The opaque world's draws, queued to be drawn many at once.
    struct Queued {
        const Mesh* mesh;
        Fog fog;
        bool twoSided;
        Mesh::Instance instance;
    };
    void DrawBatches();
    bool batching_ = false;
    Fog batchFog_ = Fog::PerPixel;
    bool batchTwoSided_ = false;
    std::vector<Queued> queued_;
    unsigned int instanceBuffer_ = 0;
};

} // namespace render
