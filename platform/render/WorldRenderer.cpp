// Lit primitives. A capsule is a cylinder between two half-sphere ends (whole spheres, their
// inner halves hidden), so its ends stay round whatever its height. The held weapon is drawn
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
#include <vector>

namespace render {

namespace {

const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

const char* const kFragmentShader = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uTowardLight;
uniform float uAmbient;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform float uGlow;
out vec4 outColor;
void main() {
    if (uGlow > 0.5) { // its own colour: bars and flashes, unlit and unfogged
        outColor = uColor;
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n; // a quad seen from behind
    float diffuse = max(dot(n, uTowardLight), 0.0);
    vec3 lit = uColor.rgb * (uAmbient + (1.0 - uAmbient) * diffuse);
    float fog = clamp((distance(vWorld, uCamera) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    outColor = vec4(mix(lit, uFogColor, fog), uColor.a);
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

WorldRenderer::WorldRenderer()
    : program_("world", kVertexShader, kFragmentShader), box_(MeshData::Box()),
      cylinder_(MeshData::Cylinder()), sphere_(MeshData::Sphere()), quad_(MeshData::Quad()),
      model_(program_.Uniform("uModel")), viewProjection_(program_.Uniform("uViewProjection")),
      normalMatrix_(program_.Uniform("uNormalMatrix")), color_(program_.Uniform("uColor")),
      towardLight_(program_.Uniform("uTowardLight")), ambient_(program_.Uniform("uAmbient")),
      camera_(program_.Uniform("uCamera")), fogColor_(program_.Uniform("uFogColor")),
      fog_(program_.Uniform("uFog")), glow_(program_.Uniform("uGlow")) {}

void WorldRenderer::Draw(const engine::Engine& world, int width, int height,
                         const FirstPersonView& view) {
    const engine::Color sky = lighting_.sky;
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClearDepthf(1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!program_.IsValid()) return;

    const CameraPose camera = CameraPose::Choose(world);
    const float aspect =
        static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
    const Matrix4 viewProjection =
        Matrix4::Perspective(CameraPose::kVerticalFovDegrees, aspect, kNear, kFar) *
        Matrix4::View(camera.position, camera.rotation);

    program_.Use();
    const engine::Vector3 light = lighting_.towardLight.Normalized();
    glUniform3f(towardLight_, light.x, light.y, light.z);
    glUniform1f(ambient_, lighting_.ambient);
    glUniform3f(camera_, camera.position.x, camera.position.y, camera.position.z);
    glUniform3f(fogColor_, sky.r, sky.g, sky.b);
    glUniform2f(fog_, lighting_.fogStart, lighting_.fogEnd);
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.Data());
    glUniform1f(glow_, 0.0f);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glFrontFace(GL_CW); // the camera looks along +z: outward triangles turn clockwise on screen
    glDisable(GL_BLEND);

    // Opaque shapes first; see-through ones after them, blended, without hiding what is behind.
    std::vector<const engine::Shape*> seeThrough;
    for (const engine::Shape* shape : world.FindAll<engine::Shape>()) {
        if (!shape->IsActiveAndEnabled() || shape->color.a <= 0.0f) continue;
        if (shape->color.a < 1.0f) {
            seeThrough.push_back(shape);
            continue;
        }
        DrawShape(*shape);
    }
    if (!seeThrough.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const engine::Shape* shape : seeThrough)
            DrawShape(*shape);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    DrawBars(world, camera);
    DrawHeld(view, camera);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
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
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUniform1f(glow_, 1.0f);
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
    glUniform1f(glow_, 0.0f);
    glDepthMask(GL_TRUE);
}

void WorldRenderer::DrawHeld(const FirstPersonView& view, const CameraPose& camera) {
    const std::vector<WeaponModel::Part> parts = view.Parts();
    if (parts.empty()) return;
    glDepthRangef(0.0f, 0.01f);
    glEnable(GL_CULL_FACE);
    const Matrix4 eye = Matrix4::Translation(camera.position) * Matrix4::Rotation(camera.rotation) *
                        Matrix4::Translation(view.HoldPosition()) *
                        Matrix4::Rotation(view.HoldRotation());
    const Matrix4 alongZ = Matrix4::Rotation(engine::Quaternion::AxisAngle({1, 0, 0}, 90));
    for (const bool glowing : {false, true}) { // the flash over the weapon, blended
        if (glowing) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        glUniform1f(glow_, glowing ? 1.0f : 0.0f);
        for (const WeaponModel::Part& part : parts) {
            if (part.glows != glowing) continue;
            const Matrix4 place = eye * Matrix4::Translation(part.centre);
            if (part.kind == WeaponModel::Kind::Box) {
                DrawMesh(box_, place, part.size, part.color);
            } else { // the cylinder's y axis laid along z
                DrawMesh(cylinder_, place * alongZ, {part.size.x, part.size.z, part.size.y},
                         part.color);
            }
        }
    }
    glUniform1f(glow_, 0.0f);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDepthRangef(0.0f, 1.0f);
}

void WorldRenderer::DrawShape(const engine::Shape& shape) {
    const engine::Vector3 size = Abs(shape.size);
    const bool flat = shape.primitive == engine::Primitive::Quad;
    if (size.x <= 0.0f || size.y <= 0.0f || (!flat && size.z <= 0.0f)) return; // nothing to see
    const engine::SceneObject& object = shape.Object();
    const Matrix4 place = Matrix4::Translation(object.Position()) *
                          Matrix4::Rotation(object.Rotation()) * Matrix4::Translation(shape.center);
    const engine::Color color = shape.color;
    switch (shape.primitive) {
    case engine::Primitive::Box:
        glEnable(GL_CULL_FACE);
        DrawMesh(box_, place, size, color);
        break;
    case engine::Primitive::Cylinder:
        glEnable(GL_CULL_FACE);
        DrawMesh(cylinder_, place, size, color);
        break;
    case engine::Primitive::Capsule: {
        glEnable(GL_CULL_FACE);
        const float endHeight = std::min({size.x, size.z, size.y}); // the ends' diameter
        const float middle = size.y - endHeight;
        const engine::Vector3 endScale{size.x, endHeight, size.z};
        if (middle > 0.0f) DrawMesh(cylinder_, place, {size.x, middle, size.z}, color);
        for (const float side : {0.5f, -0.5f})
            DrawMesh(sphere_, place * Matrix4::Translation({0, middle * side, 0}), endScale, color);
        break;
    }
    case engine::Primitive::Quad:
        glDisable(GL_CULL_FACE); // seen from both sides
        DrawMesh(quad_, place, {size.x, size.y, 1.0f}, color);
        break;
    }
}

void WorldRenderer::DrawMesh(const Mesh& mesh, const Matrix4& place, engine::Vector3 scale,
                             engine::Color color) {
    const Matrix4 model = place * Matrix4::Scale(scale);
    const std::array<float, 9> normals = NormalMatrix(model, scale);
    glUniformMatrix4fv(model_, 1, GL_FALSE, model.Data());
    glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, normals.data());
    glUniform4f(color_, color.r, color.g, color.b, color.a);
    mesh.Draw();
}

} // namespace render
