// Draws the world as the engine holds it this frame: every shown object's Shape as a lit
// primitive of its size and colour, its surface's pattern laid over it, under the sun, ambient
// light and fog of the environment shown (its Atmosphere), seen from the camera that CameraPose
// chooses; then the enemies' floating health bars facing the camera and, over everything, the
// weapon in the player's hands with its muzzle flash. Needs a current context.
#pragma once

#include "platform/engine/Atmosphere.h"
#include "platform/engine/Color.h"
#include "platform/engine/Shape.h"
#include "platform/engine/Vector3.h"
#include "platform/render/CameraPose.h"
#include "platform/render/FirstPersonView.h"
#include "platform/render/Mesh.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/WeaponModel.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
} // namespace engine

namespace render {

class Matrix4;

class WorldRenderer {
public:
    using Lighting = engine::Lighting;
    static constexpr float kNear = 0.05f;
    static constexpr float kFar = 500.0f;

    WorldRenderer();
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // What the last Draw handed to the renderer, for the frame benchmark: where a frame goes.
    struct Counts {
        int draws = 0;           // draw calls
        int copies = 0;          // meshes placed: shapes, their ends, the weapon's parts, bars
        long triangles = 0;      // before those facing away are dropped
        long corners = 0;        // vertices
        int programSwitches = 0; // times another program was put in use
        int uploads = 0;         // buffers filled
        int unseen = 0;          // shapes wholly outside the view, left out
    };
    const Counts& LastCounts() const { return counts_; }

    // The light where the world shows no Atmosphere of its own.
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
    // A patterned surface is always fogged per pixel.
    enum class Fog { None, PerCorner, PerPixel };
    struct DrawState {
        Fog fog;
        engine::Surface surface;
        bool glowing;
        bool twoSided;
        bool operator==(const DrawState&) const = default;
    };
    void Use(const DrawState& state);
    // Queues the mesh, to be drawn in the state next_ with its like by DrawBatches.
    void DrawMesh(const Mesh& mesh, const Matrix4& place, engine::Vector3 scale,
                  engine::Color color);

    // A program with its uniforms' places and what they were last set to this frame.
    struct Pass {
        Pass(const char* name, const std::string& vertexShader, const char* fragmentShader);
        ShaderProgram program;
        int viewProjection, towardLight, sun, ambient, camera, twoSided, fogColor, fog,
            pixelsPerMetre;
        bool glowing = false, twoSidedOn = false;
    };

    // Shapes no longer than this across, in metres, are fogged per corner.
    static constexpr float kFogPerCornerSize = 4.0f;
    Pass fogged_, foggedSmall_, clear_;
    std::array<std::unique_ptr<Pass>, 5> surfaces_; // Tiles to Shadow, in their order
    Pass* pass_ = nullptr;                          // in use
    Pass& PassFor(Fog fog, engine::Surface surface);
    // Round meshes from the finest to the coarsest, chosen by their size on screen.
    int Detail(const Placed& placed) const;

    Mesh box_;
    std::array<Mesh, 4> cylinders_, domes_;
    Mesh quad_;
    Mesh disc_;                   // a shadow: only the patch it lays on the ground is ever seen
    float pixelsPerMetre_ = 1.0f; // at a metre from the eye
    Lighting lighting_;
    Lighting shown_; // this frame's: the world's Atmosphere, else lighting_
    bool culling_ = false;

    // The draws, queued to be drawn many at once.
    struct Queued {
        const Mesh* mesh;
        DrawState state;
        Mesh::Instance instance;
        bool SameDraw(const Queued& other) const {
            return mesh == other.mesh && state == other.state;
        }
    };
    // Opaque copies gather with every like of theirs; see-through and overlaid ones only with
    // the like queued right before them, so they still cover and blend in the order queued.
    void DrawBatches(bool keepOrder);
    DrawState next_{Fog::PerPixel, engine::Surface::Plain, false, false};
    std::vector<Queued> queued_;
    unsigned int instanceBuffer_ = 0;
    Counts counts_;
};

} // namespace render
