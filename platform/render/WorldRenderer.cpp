// Lit primitives. A capsule is a cylinder between two half-sphere ends, so its ends stay round
// whatever its height. The held weapon is drawn
// in the nearest hundredth of the depth range, so it never sinks into a wall the player stands
// against (a depth clear halfway through the frame was dropped by the software renderer on
// some frames, and the weapon with it).
#include "platform/render/WorldRenderer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Shape.h"
#include "platform/render/CameraPose.h"
#include "platform/render/FloatingBars.h"
#include "platform/render/Matrix4.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace render {

namespace {

// Lit per corner: the shapes are flat-coloured, so a face's light is the same at every corner
// (rounded shapes shade smoothly across). The fog stays per pixel from the interpolated offset to
// the camera, since a floor's corners lie far beyond the fog while its middle does not; a small
// shape's corners lie so close in the fog that they fog it per corner, in the same colour.
const char* const kVersion = "#version 300 es\n";
const char* const kFogPerCorner = "#define FOG_PER_CORNER\n";
const char* const kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModelX; // the model matrix's rows
layout(location = 3) in vec4 aModelY;
layout(location = 4) in vec4 aModelZ;
layout(location = 5) in vec3 aNormal0; // the normal matrix's columns
layout(location = 6) in vec3 aNormal1;
layout(location = 7) in vec3 aNormal2;
layout(location = 8) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uTowardLight;
uniform float uAmbient;
uniform vec3 uCamera;
uniform float uTwoSided;
out vec4 vLit;
#ifdef FOG_PER_CORNER
uniform vec3 uFogColor;
uniform vec2 uFog;
#else
out vec3 vFromCamera;
#endif
void main() {
    vec4 corner = vec4(aPosition, 1.0);
    vec4 world = vec4(dot(aModelX, corner), dot(aModelY, corner), dot(aModelZ, corner), 1.0);
    vec3 fromCamera = world.xyz - uCamera;
#ifndef FOG_PER_CORNER
    vFromCamera = fromCamera;
#endif
    vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    if (uTwoSided > 0.5 && dot(n, fromCamera) > 0.0) n = -n; // a quad seen from behind
    float diffuse = max(dot(n, uTowardLight), 0.0);
    vLit = vec4(aColor.rgb * (uAmbient + (1.0 - uAmbient) * diffuse), aColor.a);
#ifdef FOG_PER_CORNER
    float fog = clamp(length(fromCamera) * uFog.x + uFog.y, 0.0, 1.0);
    vLit.rgb = mix(vLit.rgb, uFogColor, fog);
#endif
    gl_Position = uViewProjection * world;
}
)";

// The fog as a line in the distance: x per metre, y at the camera.
const char* const kFoggedFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vLit;
in highp vec3 vFromCamera;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 outColor;
void main() {
    float fog = clamp(length(vFromCamera) * uFog.x + uFog.y, 0.0, 1.0);
    outColor = vec4(mix(vLit.rgb, uFogColor, fog), vLit.a);
}
)";

// For what lies wholly short of the fog, and what glows: its colour as lit.
const char* const kClearFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vLit;
out vec4 outColor;
void main() {
    outColor = vLit;
}
)";

engine::Vector3 Abs(engine::Vector3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

// Normals go through the rotation and the inverse of the scale.
std::array<float, 9> NormalMatrix(const Matrix4& model, engine::Vector3 scale) {
    const float inverse[3] = {1.0f / scale.x, 1.0f / scale.y, 1.0f / scale.z};
    std::array<float, 9> m{};
    for (int c = 0; c < 3; ++c) {
        // The model's column holds rotation times scale: divide by the scale twice.
        const float k = inverse[c] * inverse[c];
        for (int r = 0; r < 3; ++r)
            m[static_cast<std::size_t>(c * 3 + r)] = model.At(r, c) * k;
    }
    return m;
}

} // namespace

WorldRenderer::Pass::Pass(const char* name, const std::string& vertexShader,
                          const char* fragmentShader)
    : program(name, vertexShader.c_str(), fragmentShader),
      viewProjection(program.Uniform("uViewProjection")),
      towardLight(program.Uniform("uTowardLight")), ambient(program.Uniform("uAmbient")),
      camera(program.Uniform("uCamera")), twoSided(program.Uniform("uTwoSided")),
      fogColor(program.Uniform("uFogColor")), fog(program.Uniform("uFog")) {}

WorldRenderer::WorldRenderer()
    : fogged_("world", std::string(kVersion) + kVertexShader, kFoggedFragmentShader),
      foggedSmall_("world fogged per corner", std::string(kVersion) + kFogPerCorner + kVertexShader,
                   kClearFragmentShader),
      clear_("world without fog", std::string(kVersion) + kVertexShader, kClearFragmentShader),
      box_(MeshData::Box()), cylinders_{Mesh(MeshData::Cylinder(24)), Mesh(MeshData::Cylinder(16)),
                                        Mesh(MeshData::Cylinder(12)), Mesh(MeshData::Cylinder(8))},
      domes_{Mesh(MeshData::Dome(24, 6)), Mesh(MeshData::Dome(16, 4)), Mesh(MeshData::Dome(12, 3)),
             Mesh(MeshData::Dome(8, 2))},
      quad_(MeshData::Quad()) {}

int WorldRenderer::Detail(const Placed& placed) const {
    // Its radius on screen, in pixels, from its nearest side: the fewer, the fewer corners its
    // outline needs to stay within a pixel of round.
    const float radius = std::max(placed.size.x, placed.size.z) * 0.5f;
    const float nearest = std::max(placed.far - placed.size.Length(), kNear);
    const float pixels = radius / nearest * pixelsPerMetre_;
    if (pixels > 60.0f) return 0;
    if (pixels > 12.0f) return 1;
    if (pixels > 4.0f) return 2;
    return 3;
}

void WorldRenderer::Draw(const engine::Engine& world, int width, int height,
                         const FirstPersonView& view) {
    const engine::Color sky = lighting_.sky;
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClearDepthf(1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!fogged_.program.IsValid() || !foggedSmall_.program.IsValid() || !clear_.program.IsValid())
        return;

    const CameraPose camera = CameraPose::Choose(world);
    const float aspect =
        static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
    const Matrix4 viewProjection =
        Matrix4::Perspective(CameraPose::kVerticalFovDegrees, aspect, kNear, kFar) *
        Matrix4::View(camera.position, camera.rotation);

    pixelsPerMetre_ =
        static_cast<float>(std::max(height, 1)) * 0.5f /
        std::tan(CameraPose::kVerticalFovDegrees * 0.5f * std::numbers::pi_v<float> / 180.0f);
    const engine::Vector3 light = lighting_.towardLight.Normalized();
    const float perMetre = 1.0f / std::max(lighting_.fogEnd - lighting_.fogStart, 0.001f);
    for (Pass* pass : {&clear_, &foggedSmall_, &fogged_}) {
        pass->program.Use();
        glUniform3f(pass->towardLight, light.x, light.y, light.z);
        glUniform3f(pass->camera, camera.position.x, camera.position.y, camera.position.z);
        glUniformMatrix4fv(pass->viewProjection, 1, GL_FALSE, viewProjection.Data());
        glUniform1f(pass->ambient, lighting_.ambient);
        glUniform1f(pass->twoSided, 0.0f);
        pass->glowing = pass->twoSidedOn = false;
        if (pass == &clear_) continue;
        glUniform3f(pass->fogColor, sky.r, sky.g, sky.b);
        glUniform2f(pass->fog, perMetre, -lighting_.fogStart * perMetre);
    }
    pass_ = &fogged_;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glFrontFace(GL_CW); // the camera looks along +z: outward triangles turn clockwise on screen
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    culling_ = true;

    // The held weapon first: it covers the middle of the lower screen, and what lies behind it
    // is then dropped by the depth test before it is shaded.
    const std::vector<WeaponModel::Part> parts = view.Parts();
    const Matrix4 eye = Matrix4::Translation(camera.position) * Matrix4::Rotation(camera.rotation) *
                        Matrix4::Translation(view.HoldPosition()) *
                        Matrix4::Rotation(view.HoldRotation());
    DrawHeld(parts, eye, false);

    // Opaque shapes nearest first, by the far side of their bounds, so the floor and the long
    // walls come after what stands on them; see-through ones after them, blended, without hiding
    // what is behind, in the world's order. What lies wholly short of the fog skips it.
    std::vector<Placed> opaque, seeThrough;
    for (const engine::Shape* shape : world.FindAll<engine::Shape>()) {
        if (!shape->IsActiveAndEnabled() || shape->color.a <= 0.0f) continue;
        const engine::Vector3 size = Abs(shape->size);
        const bool flat = shape->primitive == engine::Primitive::Quad;
        if (size.x <= 0.0f || size.y <= 0.0f || (!flat && size.z <= 0.0f))
            continue; // nothing to see
        const engine::SceneObject& object = shape->Object();
        const engine::Vector3 centre = object.Position() + object.Rotation().Rotate(shape->center);
        const float far = (centre - camera.position).Length() + size.Length() * 0.5f;
        (shape->color.a < 1.0f ? seeThrough : opaque).push_back({shape, centre, size, far});
    }
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const Placed& a, const Placed& b) { return a.far < b.far; });
    batching_ = true;
    for (const Placed& placed : opaque)
        DrawShape(placed);
    batching_ = false;
    DrawBatches();
    if (!seeThrough.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Placed& placed : seeThrough)
            DrawShape(placed);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    DrawBars(world, camera);
    DrawHeld(parts, eye, true);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

void WorldRenderer::Use(Fog fog, bool glowing, bool twoSided) {
    Pass* pass = fog == Fog::PerPixel ? &fogged_ : fog == Fog::PerCorner ? &foggedSmall_ : &clear_;
    if (pass != pass_) {
        pass_ = pass;
        pass->program.Use();
    }
    if (glowing != pass->glowing) {
        pass->glowing = glowing;
        // Glowing parts show their own colour: all ambient.
        glUniform1f(pass->ambient, glowing ? 1.0f : lighting_.ambient);
    }
    if (twoSided != pass->twoSidedOn) {
        pass->twoSidedOn = twoSided;
        glUniform1f(pass->twoSided, twoSided ? 1.0f : 0.0f);
    }
    if (twoSided == culling_) {
        culling_ = !twoSided;
        if (culling_)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
    }
}

void WorldRenderer::DrawBars(const engine::Engine& world, const CameraPose& camera) {
    std::vector<FloatingBars::Bar> bars = FloatingBars::Shown(world);
    if (bars.empty()) return;
    // Tested against the world but not written, farthest first, so the fill lies over its back
    // without fighting it for depth and a nearer bar covers a farther one.
    const auto away = [&](const FloatingBars::Bar& b) {
        return (b.position - camera.position).Length();
    };
    std::sort(bars.begin(), bars.end(),
              [&](const auto& a, const auto& b) { return away(a) > away(b); });
    const engine::Vector3 right = camera.rotation.Rotate({1, 0, 0});
    const Matrix4 facing = Matrix4::Rotation(camera.rotation);
    Use(Fog::None, true, true); // glowing bars are not fogged
    glDepthMask(GL_FALSE);
    constexpr float kWidth = FloatingBars::kWidth, kHeight = FloatingBars::kHeight;
    for (const FloatingBars::Bar& bar : bars) {
        const float border = 2 * FloatingBars::kBorder;
        DrawMesh(quad_, Matrix4::Translation(bar.position) * facing,
                 {kWidth + border, kHeight + border, 1.0f}, FloatingBars::kBack);
        if (bar.fill <= 0.0f) continue;
        const float width = kWidth * bar.fill;
        const engine::Vector3 centre = bar.position + right * ((width - kWidth) * 0.5f);
        DrawMesh(quad_, Matrix4::Translation(centre) * facing, {width, kHeight, 1.0f}, bar.color);
    }
    glDepthMask(GL_TRUE);
}

void WorldRenderer::DrawHeld(const std::vector<WeaponModel::Part>& parts, const Matrix4& eye,
                             bool glowing) {
    if (std::none_of(parts.begin(), parts.end(),
                     [&](const WeaponModel::Part& p) { return p.glows == glowing; }))
        return;
    glDepthRangef(0.0f, 0.01f);
    Use(Fog::None, glowing, false); // a metre from the eye, short of any fog
    if (glowing) {                  // the flash over the weapon, blended
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    const Matrix4 alongZ = Matrix4::Rotation(engine::Quaternion::AxisAngle({1, 0, 0}, 90));
    for (const WeaponModel::Part& part : parts) {
        if (part.glows != glowing) continue;
        const Matrix4 place = eye * Matrix4::Translation(part.centre);
        if (part.kind == WeaponModel::Kind::Box) {
            DrawMesh(box_, place, part.size, part.color);
        } else { // the cylinder's y axis laid along z
            DrawMesh(cylinders_[1], place * alongZ, {part.size.x, part.size.z, part.size.y},
                     part.color);
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDepthRangef(0.0f, 1.0f);
}

void WorldRenderer::DrawShape(const Placed& placed) {
    const engine::Shape& shape = *placed.shape;
    const engine::Vector3 size = placed.size;
    const Matrix4 place =
        Matrix4::Translation(placed.centre) * Matrix4::Rotation(shape.Object().Rotation());
    const engine::Color color = shape.color;
    // Across a few metres the fog changes by a few hundredths, too little to bend between corners.
    const Fog fog = placed.far <= lighting_.fogStart     ? Fog::None
                    : size.Length() <= kFogPerCornerSize ? Fog::PerCorner
                                                         : Fog::PerPixel;
    const bool twoSided = shape.primitive == engine::Primitive::Quad; // seen from both sides
    if (batching_) {
        batchFog_ = fog;
        batchTwoSided_ = twoSided;
    } else {
        Use(fog, false, twoSided);
    }
    switch (shape.primitive) {
    case engine::Primitive::Box:
        DrawMesh(box_, place, size, color);
        break;
    case engine::Primitive::Cylinder:
        DrawMesh(cylinders_[static_cast<std::size_t>(Detail(placed))], place, size, color);
        break;
    case engine::Primitive::Capsule: {
        const float endHeight = std::min({size.x, size.z, size.y}); // the ends' diameter
        const float middle = size.y - endHeight;
        const engine::Vector3 endScale{size.x, endHeight, size.z};
        const auto detail = static_cast<std::size_t>(Detail(placed));
        if (middle > 0.0f) DrawMesh(cylinders_[detail], place, {size.x, middle, size.z}, color);
        // The lower end is the upper one turned over.
        const Matrix4 over = Matrix4::Rotation(engine::Quaternion::AxisAngle({1, 0, 0}, 180));
        DrawMesh(domes_[detail], place * Matrix4::Translation({0, middle * 0.5f, 0}), endScale,
                 color);
        DrawMesh(domes_[detail], place * Matrix4::Translation({0, -middle * 0.5f, 0}) * over,
                 endScale, color);
        break;
    }
    case engine::Primitive::Quad:
        DrawMesh(quad_, place, {size.x, size.y, 1.0f}, color);
        break;
    }
}

void WorldRenderer::DrawMesh(const Mesh& mesh, const Matrix4& place, engine::Vector3 scale,
                             engine::Color color) {
    const Matrix4 model = place * Matrix4::Scale(scale);
    const std::array<float, 9> normals = NormalMatrix(model, scale);
    Mesh::Instance instance{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            instance.rows[r * 4 + c] = model.At(r, c);
    std::copy(normals.begin(), normals.end(), instance.normals);
    instance.color[0] = color.r;
    instance.color[1] = color.g;
    instance.color[2] = color.b;
    instance.color[3] = color.a;
    if (batching_) {
        queued_.push_back({&mesh, batchFog_, batchTwoSided_, instance});
        return;
    }
    for (GLuint i = 0; i < 3; ++i)
        glVertexAttrib4fv(2 + i, instance.rows + 4 * i);
    for (GLuint i = 0; i < 3; ++i)
        glVertexAttrib3fv(5 + i, instance.normals + 3 * i);
    glVertexAttrib4fv(8, instance.color);
    mesh.Draw();
}

void WorldRenderer::DrawBatches() {
    // One draw per mesh and program, the batches in the order of their nearest copy and the
    // copies nearest first within each, so the depth test still drops what lies behind.
    // Few kinds, many copies: each copy joins its batch by a search through the batches so far.
    std::vector<std::vector<std::size_t>> members; // the batches' copies, in queued order
    for (std::size_t i = 0; i < queued_.size(); ++i) {
        const Queued& q = queued_[i];
        const auto batch = std::find_if(members.begin(), members.end(), [&](const auto& m) {
            const Queued& first = queued_[m.front()];
            return first.mesh == q.mesh && first.fog == q.fog && first.twoSided == q.twoSided;
        });
        if (batch == members.end())
            members.push_back({i});
        else
            batch->push_back(i);
    }
    std::vector<std::size_t> order;
    order.reserve(queued_.size());
    std::vector<std::pair<std::size_t, int>> batches; // where each starts in order, its copies
    for (const std::vector<std::size_t>& m : members) {
        batches.emplace_back(order.size(), static_cast<int>(m.size()));
        order.insert(order.end(), m.begin(), m.end());
    }
    std::vector<Mesh::Instance> instances;
    instances.reserve(queued_.size());
    for (std::size_t index : order)
        instances.push_back(queued_[index].instance);
    if (instanceBuffer_ == 0) glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(instances.size() * sizeof(Mesh::Instance)),
                 instances.data(), GL_STREAM_DRAW);
    for (const auto& [start, count] : batches) {
        const Queued& first = queued_[order[start]];
        Use(first.fog, false, first.twoSided);
        first.mesh->DrawInstances(instanceBuffer_, static_cast<int>(start), count);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    queued_.clear();
}

WorldRenderer::~WorldRenderer() {
    if (instanceBuffer_ != 0) glDeleteBuffers(1, &instanceBuffer_);
}

} // namespace render
