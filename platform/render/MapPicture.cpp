// Solids count when they are boxes a soldier bumps into: a shape with a box collider, not part
// of a soldier or of the player, reaching into the band of heights a person stands in.
#include "platform/render/MapPicture.h"

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Shape.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/FindInParents.h"
#include "platform/kit/MiniMap.h"
#include "platform/kit/Player.h"
#include "platform/render/CameraPose.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

using engine::Vector2;
using engine::Vector3;

// Maps a world point to the canvas by dropping its height: world x runs right and world z runs up
// from the square's middle. `scale` is canvas units per metre, so a square 200 wide showing 50 m
// has scale 4, and a point 10 m along +x of the centre lands 40 units to the right.
struct Projection {
    Vector2 middle;
    Vector3 centre;
    float scale;
    Vector2 operator()(Vector3 p) const {
        return {middle.x + (p.x - centre.x) * scale, middle.y + (p.z - centre.z) * scale};
    }
};

// Paint leaves such shapes out of the solids, because enemies and the player get their own marks
// later.
bool PartOfASoldier(const engine::SceneObject& object) {
    return kit::FindInParents<kit::EnemyDamage>(object) || kit::FindInParents<kit::Player>(object);
}

// Keeps the part of the polygon inside the square; one wholly outside leaves no points and is
// dropped, so callers need no edge test of their own.
void Add(std::vector<Polygon>& out, const Polygon& polygon, const UiLayout::Rect& square) {
    Polygon cut = polygon.ClippedTo(square);
    if (!cut.points.empty()) out.push_back(std::move(cut));
}

} // namespace

// The result runs backdrop, solids, enemies, player, so a caller that draws it in order gets the
// arrow on top. The world is only read.
std::vector<Polygon> MapPicture::Paint(const engine::Engine& world, const kit::MiniMap& map,
                                       const UiLayout::Rect& square, engine::Color backdrop) {
    std::vector<Polygon> out{Polygon::Rect(square, backdrop)};
    const kit::Player* player = world.FindFirst<kit::Player>();
    // The active map camera decides the middle of the map, then the player; with neither, the
    // default vector stays.
    Vector3 centre;
    if (const engine::SceneObject* camera = map.camera.Get(); camera && camera->ActiveInHierarchy())
        centre = camera->Position();
    else if (player)
        centre = player->Object().Position();
    // Both values end up as divisors, the width through `at.scale` below, so a map without extent
    // returns just its backdrop.
    if (map.metresAcross <= 0 || square.Width() <= 0) return out;
    const Projection at{square.Centre(), centre, square.Width() / map.metresAcross};
    // Half the diagonal: the radius of the circle around the square, 141.4 for one of 200 x 200.
    const float reach = std::hypot(square.Width(), square.Height()) / 2;

    for (const engine::Shape* shape : world.FindAll<engine::Shape>()) {
        const engine::SceneObject& object = shape->Object();
        if (!shape->IsActiveAndEnabled() || shape->primitive == engine::Primitive::Quad ||
            !object.Get<engine::BoxCollider>() || PartOfASoldier(object))
            continue;
        const engine::Quaternion turn = object.Rotation();
        const Vector3 middle = object.Position() + turn.Rotate(shape->center);
        const Vector3 half = shape->size * 0.5f;
        // Strict comparisons keep a solid that just touches the band: with a ceiling of 2, one
        // whose underside is exactly at 2 is still drawn.
        if (middle.y + half.y < map.floorHeight || middle.y - half.y > map.ceilingHeight) continue;
        const Vector2 mid = at(middle);
        // A cheap test before any polygon is built: it compares circles around the square and
        // around the footprint, and the exact cut is left to Add.
        if (std::hypot(mid.x - square.Centre().x, mid.y - square.Centre().y) >
            reach + std::hypot(half.x, half.z) * at.scale)
            continue;
        if (shape->primitive == engine::Primitive::Box) {
            // A thin wall still reads as a line of kWallLine canvas units.
            const float least = kWallLine / 2 / at.scale;
            // `least` is in metres. At scale 4 it is 0.375, so a wall 0.2 m thick has its half of
            // 0.1 raised to 0.375 and is drawn 3 units across.
            const Vector3 shown{std::max(half.x, least), half.y, std::max(half.z, least)};
            Polygon footprint{{}, map.wallColor};
            // The signs go round the outline; another order would make the edges cross.
            for (const auto& [sx, sz] :
                 {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}})
                footprint.points.push_back(
                    at(middle + turn.Rotate({sx * shown.x, 0, sz * shown.z})));
            Add(out, footprint, square);
        } else {
            // The smaller half extent gives the radius, so the mark stays within the narrower
            // side.
            Add(out, Polygon::Round(mid, std::min(half.x, half.z) * at.scale, map.wallColor, 8),
                square);
        }
    }
    // The mark's size is in canvas units and does not change with `metresAcross`.
    for (const kit::EnemyDamage* enemy : world.FindAll<kit::EnemyDamage>())
        if (enemy->IsActiveAndEnabled() && !enemy->IsDead())
            Add(out, Polygon::Round(at(enemy->Object().Position()), kEnemyMark, map.enemyColor, 4),
                square);
    if (player && player->IsActiveAndEnabled()) {
        // The arrow follows the chosen camera's view, not the rotation of the player's object.
        const Vector3 ahead = CameraPose::Choose(world).rotation.Rotate({0, 0, 1});
        // World z takes the place of y as on the map: looking along +z gives a quarter turn, which
        // points up.
        const float heading = std::atan2(ahead.z, ahead.x);
        // A narrow triangle: the tip along the heading, the back corners either side.
        const Vector2 p = at(player->Object().Position());
        Polygon arrow{{}, map.playerColor};
        // Angles are radians from the heading. Heading right, the tip is at (10, 0) and the back
        // corners near (-6.4, 4.8) and (-6.4, -4.8) from the middle.
        for (const auto& [angle, length] : {std::pair{0.0f, kPlayerArrow},
                                            {2.5f, kPlayerArrow * 0.8f},
                                            {-2.5f, kPlayerArrow * 0.8f}})
            arrow.points.push_back({p.x + length * std::cos(heading + angle),
                                    p.y + length * std::sin(heading + angle)});
        Add(out, arrow, square);
    }
    return out;
}

} // namespace render
