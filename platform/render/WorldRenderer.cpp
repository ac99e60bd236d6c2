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
#include "platform/render/ViewVolume.h"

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
// A patterned surface carries its place on the face, in metres, to each pixel: along the ground
// for what faces up or down, else across and up the wall, so boards and seams run level.
// Every program asks for full precision: the software renderer works in full floats and pays
// for rounding each step down to half ones (about a third of a mission frame's time).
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
uniform vec3 uSun;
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
#ifdef SURFACE
out highp vec2 vSurface;
flat out highp float vAbove; // the eye's height over the face's plane: the same all over it
#endif
void main() {
    vec4 corner = vec4(aPosition, 1.0);
    vec4 world = vec4(dot(aModelX, corner), dot(aModelY, corner), dot(aModelZ, corner), 1.0);
    vec3 fromCamera = world.xyz - uCamera;
#ifndef FOG_PER_CORNER
    vFromCamera = fromCamera;
#endif
    vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
#if defined(SURFACE)
    vAbove = dot(n, fromCamera);
#endif
#if defined(SURFACE_SHADOW)
    vSurface = aPosition.xz; // across its own footprint, the middle at 0
#elif defined(SURFACE)
    vec3 across = abs(n);
    vSurface = across.y >= max(across.x, across.z) ? world.xz
             : across.x >= across.z ? world.zy : world.xy;
#endif
    if (uTwoSided > 0.5 && dot(n, fromCamera) > 0.0) n = -n; // a quad seen from behind
    float diffuse = max(dot(n, uTowardLight), 0.0);
    vLit = vec4(aColor.rgb * (uAmbient + (1.0 - uAmbient) * diffuse * uSun), aColor.a);
#ifdef FOG_PER_CORNER
    float fog = clamp(length(fromCamera) * uFog.x + uFog.y, 0.0, 1.0);
    vLit.rgb = mix(vLit.rgb, uFogColor, fog);
#endif
    gl_Position = uViewProjection * world;
}
)";

// The fog as a line in the distance: x per metre, y at the camera.
const char* const kFoggedFragmentShader = R"(#version 300 es
precision highp float;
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
precision highp float;
in vec4 vLit;
out vec4 outColor;
void main() {
    outColor = vLit;
}
)";

// What each surface lays over the lit colour, as a brightness, and always fogged per pixel: a
// few steps a pixel, since the software renderer pays for each on most of the screen. Seams and
// the cells' own tones melt into their average where a pixel spans whole cells, so the far floor
// neither flickers nor shows a pattern of its pixels. What a pixel spans comes from its distance
// and how edge-on the face is seen.
const char* const kSurfaceFragmentShader = R"(
precision highp float;
in vec4 vLit;
in highp vec3 vFromCamera;
in highp vec2 vSurface;
flat in highp float vAbove;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform float uPixelsPerMetre; // a metre from the eye, seen straight on
out vec4 outColor;

// A tone in [0, 1) for each cell, neighbours well apart.
float Tone(highp vec2 cell) {
    return fract(dot(cell, vec2(0.7548777, 0.5698403)));
}
// A smooth swell between -1 and 1 once a unit, far cheaper than a sine.
float Wave(highp float x) {
    highp float f = fract(x);
    return 8.0 * f * (1.0 - f) - 1.0;
}
// How much of the pixel lies on the seams at the far edges of unit cells, the seams `width` of
// a cell wide; `f` is where the pixel lies in its cell, `sharp` how many pixels a cell spans.
float Seams(highp vec2 f, vec2 width, vec2 sharp) {
    vec2 on = clamp((f - 1.0 + width) * sharp + 0.5, 0.0, 1.0);
    return max(on.x, on.y);
}
// 1 where a pixel spans a whole cell or more, so the cell shows only its average; 0 from two
// pixels a cell.
float Even(float sharp) {
    return clamp(2.0 - sharp, 0.0, 1.0);
}

// `at` on the face in metres; `sharp` the pixels a metre of it spans there.
float Shade(highp vec2 at, float sharp) {
#if defined(SURFACE_TILES)
    // Floor tiles of a metre, grouted.
    highp vec2 f = fract(at);
    float tile = 0.88 + 0.16 * Tone(at - f) - 0.45 * Seams(f, vec2(0.04), vec2(sharp));
    return mix(tile, 0.93, Even(sharp));
#elif defined(SURFACE_CONCRETE)
    // Cast slabs of 3 by 1.5 metres, each poured a little lighter or darker.
    highp vec2 p = at * vec2(1.0 / 3.0, 1.0 / 1.5);
    highp vec2 f = fract(p);
    float slab = 0.88 + 0.12 * Tone(p - f) - 0.3 * Seams(f, vec2(0.01, 0.02), sharp * vec2(3.0, 1.5));
    return mix(slab, 0.93, Even(sharp * 1.5));
#elif defined(SURFACE_PLANKS)
    // Boards a quarter of a metre wide and 1.8 long, their ends staggered, with a grain.
    highp float row = floor(at.y * 4.0);
    highp vec2 p = vec2(at.x * (1.0 / 1.8) + fract(row * 0.618), at.y * 4.0);
    highp vec2 f = fract(p);
    float grain = Wave(at.x * 1.4 + row * 0.37);
    float board = 0.76 + 0.3 * Tone(p - f) + 0.06 * grain -
                  0.6 * Seams(f, vec2(0.006, 0.08), sharp * vec2(1.8, 0.25));
    return mix(board, 0.88, Even(sharp * 0.25));
#elif defined(SURFACE_WATER)
    // Crossing swells; their crests catch the sky.
    float swell = Wave(at.x * 0.14 + 0.3 * Wave(at.y * 0.07)) + Wave(at.y * 0.2);
    return 0.85 + 0.08 * swell + 0.3 * smoothstep(1.2, 1.9, swell);
#else
    return 1.0;
#endif
}

void main() {
    highp float square = dot(vFromCamera, vFromCamera);
    highp float inverse = inversesqrt(square);
    highp float distance = square * inverse;
    float fog = clamp(distance * uFog.x + uFog.y, 0.0, 1.0);
#if defined(SURFACE_SHADOW)
    // Darkest under the middle, gone at the edge, and lost in the fog with what it lies on.
    float dark = 1.0 - smoothstep(0.15, 0.5, length(vSurface));
    outColor = vec4(vLit.rgb, vLit.a * dark * (1.0 - fog));
#else
    // Pixels a metre: fewer with distance, and fewer the more edge-on the face is seen.
    float sharp = max(abs(vAbove) * inverse, 0.02) * inverse * uPixelsPerMetre;
    outColor = vec4(mix(vLit.rgb * Shade(vSurface, sharp), uFogColor, fog), vLit.a);
#endif
}
)";

// The surfaces with a pattern, in their enumeration's order after Plain, and their shaders' names.
constexpr std::array<const char*, 5> kSurfaceNames = {"TILES", "CONCRETE", "PLANKS", "WATER",
                                                      "SHADOW"};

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
      towardLight(program.Uniform("uTowardLight")), sun(program.Uniform("uSun")),
      ambient(program.Uniform("uAmbient")), camera(program.Uniform("uCamera")),
      twoSided(program.Uniform("uTwoSided")), fogColor(program.Uniform("uFogColor")),
      fog(program.Uniform("uFog")), pixelsPerMetre(program.Uniform("uPixelsPerMetre")) {}

WorldRenderer::WorldRenderer()
    : fogged_("world", std::string(kVersion) + kVertexShader, kFoggedFragmentShader),
      foggedSmall_("world fogged per corner", std::string(kVersion) + kFogPerCorner + kVertexShader,
                   kClearFragmentShader),
      clear_("world without fog", std::string(kVersion) + kVertexShader, kClearFragmentShader),
      box_(MeshData::Box()), cylinders_{Mesh(MeshData::Cylinder(24)), Mesh(MeshData::Cylinder(16)),
                                        Mesh(MeshData::Cylinder(12)), Mesh(MeshData::Cylinder(8))},
      domes_{Mesh(MeshData::Dome(24, 6)), Mesh(MeshData::Dome(16, 4)), Mesh(MeshData::Dome(12, 3)),
             Mesh(MeshData::Dome(8, 2))},
      quad_(MeshData::Quad()), disc_(MeshData::Disc()) {
    for (std::size_t i = 0; i < surfaces_.size(); ++i) {
        const std::string name = kSurfaceNames[i];
        std::string vertex = std::string(kVersion) + "#define SURFACE\n";
        if (name == "SHADOW") vertex += "#define SURFACE_SHADOW\n";
        surfaces_[i] = std::make_unique<Pass>(
            ("world, " + name).c_str(), vertex + kVertexShader,
            (std::string(kVersion) + "#define SURFACE_" + name + "\n" + kSurfaceFragmentShader)
                .c_str());
    }
}

WorldRenderer::Pass& WorldRenderer::PassFor(Fog fog, engine::Surface surface) {
    if (surface != engine::Surface::Plain) return *surfaces_[static_cast<std::size_t>(surface) - 1];
    return fog == Fog::PerPixel ? fogged_ : fog == Fog::PerCorner ? foggedSmall_ : clear_;
}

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
    counts_ = {};
    const engine::Atmosphere* atmosphere = world.FindFirst<engine::Atmosphere>();
    shown_ = atmosphere ? atmosphere->lighting : lighting_;
    const engine::Color sky = shown_.sky;
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClearDepthf(1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    std::vector<Pass*> passes = {&clear_, &foggedSmall_, &fogged_};
    for (const std::unique_ptr<Pass>& pass : surfaces_)
        passes.push_back(pass.get());
    if (std::any_of(passes.begin(), passes.end(),
                    [](const Pass* pass) { return !pass->program.IsValid(); }))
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
    const engine::Vector3 light = shown_.towardLight.Normalized();
    const float perMetre = 1.0f / std::max(shown_.fogEnd - shown_.fogStart, 0.001f);
    for (Pass* pass : passes) {
        pass->program.Use();
        glUniform3f(pass->towardLight, light.x, light.y, light.z);
        glUniform3f(pass->sun, shown_.sun.r, shown_.sun.g, shown_.sun.b);
        glUniform3f(pass->camera, camera.position.x, camera.position.y, camera.position.z);
        glUniformMatrix4fv(pass->viewProjection, 1, GL_FALSE, viewProjection.Data());
        glUniform1f(pass->ambient, shown_.ambient);
        glUniform1f(pass->twoSided, 0.0f);
        pass->glowing = pass->twoSidedOn = false;
        if (pass == &clear_) continue;
        glUniform3f(pass->fogColor, sky.r, sky.g, sky.b);
        glUniform2f(pass->fog, perMetre, -shown_.fogStart * perMetre);
        glUniform1f(pass->pixelsPerMetre, pixelsPerMetre_);
    }
    pass_ = passes.back(); // the one in use
    counts_.programSwitches = static_cast<int>(passes.size());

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
    // what is behind, in the world's order. What lies wholly short of the fog skips it, and what
    // lies wholly outside the view is left out.
    const ViewVolume seen(viewProjection);
    std::vector<Placed> opaque, seeThrough;
    for (const engine::Shape* shape : world.FindAll<engine::Shape>()) {
        if (!shape->IsActiveAndEnabled() || shape->color.a <= 0.0f) continue;
        const engine::Vector3 size = Abs(shape->size);
        const bool flat = shape->primitive == engine::Primitive::Quad;
        if (size.x <= 0.0f || size.y <= 0.0f || (!flat && size.z <= 0.0f))
            continue; // nothing to see
        const engine::SceneObject& object = shape->Object();
        const engine::Vector3 centre = object.Position() + object.Rotation().Rotate(shape->center);
        const float radius = size.Length() * 0.5f;
        if (!seen.MaySee(centre, radius)) {
            ++counts_.unseen;
            continue;
        }
        const float far = (centre - camera.position).Length() + radius;
        (shape->color.a < 1.0f ? seeThrough : opaque).push_back({shape, centre, size, far});
    }
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const Placed& a, const Placed& b) { return a.far < b.far; });
    for (const Placed& placed : opaque)
        DrawShape(placed);
    DrawBatches(false);
    if (!seeThrough.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Placed& placed : seeThrough)
            DrawShape(placed);
        DrawBatches(true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    DrawBars(world, camera);
    DrawHeld(parts, eye, true);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    // The depth is not read again this frame: the renderer need not keep it.
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    const GLenum depth = framebuffer == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
}

void WorldRenderer::Use(const DrawState& state) {
    const bool glowing = state.glowing, twoSided = state.twoSided;
    Pass* pass = &PassFor(state.fog, state.surface);
    if (pass != pass_) {
        pass_ = pass;
        pass->program.Use();
        ++counts_.programSwitches;
    }
    if (glowing != pass->glowing) {
        pass->glowing = glowing;
        // Glowing parts show their own colour: all ambient.
        glUniform1f(pass->ambient, glowing ? 1.0f : shown_.ambient);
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
    next_ = {Fog::None, engine::Surface::Plain, true, true}; // glowing bars are not fogged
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
    DrawBatches(true);
    glDepthMask(GL_TRUE);
}

void WorldRenderer::DrawHeld(const std::vector<WeaponModel::Part>& parts, const Matrix4& eye,
                             bool glowing) {
    if (std::none_of(parts.begin(), parts.end(),
                     [&](const WeaponModel::Part& p) { return p.glows == glowing; }))
        return;
    glDepthRangef(0.0f, 0.01f);
    // A metre from the eye, short of any fog.
    next_ = {Fog::None, engine::Surface::Plain, glowing, false};
    if (glowing) { // the flash over the weapon, blended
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
    DrawBatches(glowing);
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
    // Patterns lie on flat faces; a round shape shows its plain colour, or a shadow.
    engine::Surface surface = shape.surface;
    if (surface != engine::Surface::Shadow && shape.primitive != engine::Primitive::Box &&
        shape.primitive != engine::Primitive::Quad)
        surface = engine::Surface::Plain;
    const Fog fog = surface != engine::Surface::Plain    ? Fog::PerPixel
                    : placed.far <= shown_.fogStart      ? Fog::None
                    : size.Length() <= kFogPerCornerSize ? Fog::PerCorner
                                                         : Fog::PerPixel;
    const bool twoSided = shape.primitive == engine::Primitive::Quad; // seen from both sides
    next_ = {fog, surface, false, twoSided};
    switch (shape.primitive) {
    case engine::Primitive::Box:
        // A shadow fades out round from its middle: its sides and underside never show.
        DrawMesh(surface == engine::Surface::Shadow ? disc_ : box_, place, size, color);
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
    queued_.push_back({&mesh, next_, instance});
}

void WorldRenderer::DrawBatches(bool keepOrder) {
    if (queued_.empty()) return;
    // One draw per mesh and program, the batches in the order of their nearest copy and the
    // copies nearest first within each, so the depth test still drops what lies behind.
    // Few kinds, many copies: each copy joins its batch by a search through the batches so far.
    std::vector<std::vector<std::size_t>> members; // the batches' copies, in queued order
    for (std::size_t i = 0; i < queued_.size(); ++i) {
        const Queued& q = queued_[i];
        const auto batch =
            keepOrder ? (members.empty() || !queued_[members.back().front()].SameDraw(q)
                             ? members.end()
                             : members.end() - 1)
                      : std::find_if(members.begin(), members.end(),
                                     [&](const auto& m) { return queued_[m.front()].SameDraw(q); });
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
    ++counts_.uploads;
    for (const auto& [start, count] : batches) {
        const Queued& first = queued_[order[start]];
        Use(first.state);
        first.mesh->DrawInstances(instanceBuffer_, static_cast<int>(start), count);
        ++counts_.draws;
        counts_.copies += count;
        counts_.triangles += static_cast<long>(first.mesh->Triangles()) * count;
        counts_.corners += static_cast<long>(first.mesh->Corners()) * count;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    queued_.clear();
}

WorldRenderer::~WorldRenderer() {
    if (instanceBuffer_ != 0) glDeleteBuffers(1, &instanceBuffer_);
}

} // namespace render
