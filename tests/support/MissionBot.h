// A player's hands for the tests whose point is that the player's own fire wins a mission:
// each frame it turns the view by look input to the nearest enemy in sight and holds the
// trigger while the sights are on him; with nobody in sight it walks the shortest way round
// what stands on the floor to the nearest enemy. It acts only through the kit's player input.
#pragma once

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Engine.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/FindInParents.h"
#include "platform/kit/MouseLook.h"
#include "platform/kit/Player.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/ViewCamera.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponInventory.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <optional>
#include <queue>
#include <vector>

namespace testing_support {

class MissionBot {
public:
    explicit MissionBot(engine::Engine& world) : world_(world) {}

    // Sets this frame's input; false when there is no living player or enemy to act on.
    bool Steer() {
        kit::Player* player = world_.FindFirst<kit::Player>();
        const kit::ViewCamera* camera = kit::ViewCamera::Current();
        if (!player || player->IsDead() || !camera) return false;
        engine::SceneObject& body = player->Object();
        kit::PlayerInput* input = body.Get<kit::PlayerInput>();
        kit::MouseLook* look = kit::FindInParents<kit::MouseLook>(camera->Object());
        if (!input || !look) return false;
        input->moveForward = input->moveRight = 0;
        input->fireHeld = false;

        const engine::Vector3 eye = camera->Object().Position();
        std::vector<kit::EnemyDamage*> living = world_.FindAll<kit::EnemyDamage>();
        std::erase_if(living, [](const kit::EnemyDamage* e) { return e->IsDead(); });
        if (living.empty()) return false;

        kit::EnemyDamage* target = nullptr;
        engine::Vector3 aimAt;
        float nearest = std::numeric_limits<float>::max();
        for (kit::EnemyDamage* enemy : living) {
            const std::optional<engine::Vector3> seen = SeenPart(eye, body, *enemy);
            if (!seen) continue;
            const float d = engine::Vector3::Distance(eye, *seen);
            if (d < nearest) {
                nearest = d;
                target = enemy;
                aimAt = *seen;
            }
        }
        // Near enough that most of a shot's spread finds him, and never beyond the weapon's reach.
        const kit::WeaponInventory* inventory = world_.FindFirst<kit::WeaponInventory>();
        const kit::Weapon* weapon = inventory ? inventory->Current() : nullptr;
        const float range = weapon ? weapon->stats.range : kCloseEnough;
        const kit::EnemyDamage* walkTo = target;
        if (!target || nearest > std::min(kCloseEnough, range * 0.4f))
            walkTo = Walk(body, living, *input);
        if (!target && walkTo) aimAt = Chest(*walkTo);
        if (target || walkTo) TurnTo(aimAt - eye, body, *look, *input);
        input->fireHeld =
            target && nearest <= range && OnTheSights(eye, camera->Object().Forward(), body);
        return true;
    }

private:
    static constexpr float kCell = 0.5f;         // metres of the walking grid
    static constexpr float kHalfSpan = 40.0f;    // the grid covers x and z within this
    static constexpr float kCloseEnough = 20.0f; // metres: nearer he stands and shoots
    static constexpr float kReplanSeconds = 0.5f;
    static constexpr int kSide = static_cast<int>(2 * kHalfSpan / kCell);

    static float Degrees(float radians) { return radians * 180.0f / std::numbers::pi_v<float>; }
    static float Wrapped(float degrees) { return std::remainder(degrees, 360.0f); }

    // The point `share` of the way up his body box, if he has one.
    static std::optional<engine::Vector3> BodyAt(const kit::EnemyDamage& enemy, float share) {
        const auto* box = enemy.Object().Get<engine::BoxCollider>();
        if (!box) return std::nullopt;
        engine::Vector3 min, max;
        box->WorldBounds(min, max);
        return engine::Vector3{(min.x + max.x) / 2, min.y + (max.y - min.y) * share,
                               (min.z + max.z) / 2};
    }
    static engine::Vector3 Chest(const kit::EnemyDamage& enemy) {
        return BodyAt(enemy, 0.7f)
            .value_or(enemy.Object().Position() + engine::Vector3{0, 1.2f, 0});
    }

    // The first of his chest, belly, legs and head that a ray from the eye reaches before
    // anything else.
    std::optional<engine::Vector3> SeenPart(engine::Vector3 eye, const engine::SceneObject& body,
                                            const kit::EnemyDamage& enemy) const {
        for (const float share : {0.7f, 0.45f, 0.2f, 0.9f}) {
            const std::optional<engine::Vector3> part = BodyAt(enemy, share);
            if (!part) return std::nullopt;
            const engine::Vector3 line = *part - eye;
            const auto hit = world_.Physics().Raycast(eye, line, line.Length() + 1, &body);
            if (hit && kit::FindInParents<kit::EnemyDamage>(hit->collider->Object()) == &enemy)
                return part;
        }
        return std::nullopt;
    }

    bool OnTheSights(engine::Vector3 eye, engine::Vector3 forward,
                     const engine::SceneObject& body) const {
        const auto hit = world_.Physics().Raycast(eye, forward, 300, &body);
        if (!hit) return false;
        const kit::EnemyDamage* enemy =
            kit::FindInParents<kit::EnemyDamage>(hit->collider->Object());
        return enemy && !enemy->IsDead();
    }

    // Look input that brings the view, once it has eased, along `line`.
    static void TurnTo(engine::Vector3 line, const engine::SceneObject& body,
                       const kit::MouseLook& look, kit::PlayerInput& input) {
        const float length = line.Length();
        if (length < 1e-3f) return;
        const engine::Vector3 facing = body.Forward();
        const float yaw = Degrees(std::atan2(facing.x, facing.z)) + look.TargetYaw() - look.Yaw();
        const float wantedYaw = Degrees(std::atan2(line.x, line.z));
        const float wantedPitch = -Degrees(std::asin(std::clamp(line.y / length, -1.0f, 1.0f)));
        input.AddLook(Wrapped(wantedYaw - yaw) / look.sensitivity,
                      (look.TargetPitch() - wantedPitch) / look.sensitivity);
    }

    // ---- walking

    struct Cell {
        int x = 0, z = 0;
    };
    static Cell CellOf(engine::Vector3 at) {
        const auto index = [](float v) {
            return std::clamp(static_cast<int>(std::floor((v + kHalfSpan) / kCell)), 0, kSide - 1);
        };
        return {index(at.x), index(at.z)};
    }
    static engine::Vector3 CentreOf(Cell c) {
        return {-kHalfSpan + (static_cast<float>(c.x) + 0.5f) * kCell, 0,
                -kHalfSpan + (static_cast<float>(c.z) + 0.5f) * kCell};
    }
    static std::size_t IndexOf(Cell c) {
        return static_cast<std::size_t>(c.z) * kSide + static_cast<std::size_t>(c.x);
    }

    // The cells the player's body cannot stand on: every solid box between his feet and his head
    // but his own, the living enemies' (they move) and the floor's, widened by half his body.
    void MarkBlocked(const kit::Player& player) {
        blocked_.assign(static_cast<std::size_t>(kSide) * kSide, false);
        const float widen = player.bodySize.x * 0.5f + 0.1f;
        for (const engine::BoxCollider* box : world_.FindAll<engine::BoxCollider>()) {
            const engine::SceneObject& o = box->Object();
            if (kit::FindInParents<kit::Player>(o) || kit::FindInParents<kit::EnemyAI>(o)) continue;
            engine::Vector3 min, max;
            box->WorldBounds(min, max);
            if (max.y <= 0.05f || min.y >= player.bodySize.y) continue;
            const Cell from = CellOf({min.x - widen, 0, min.z - widen});
            const Cell to = CellOf({max.x + widen, 0, max.z + widen});
            for (int z = from.z; z <= to.z; ++z)
                for (int x = from.x; x <= to.x; ++x)
                    blocked_[IndexOf({x, z})] = true;
        }
    }

    // Steps from the player's cell to every cell he can reach, the way back kept per cell.
    void Spread(Cell start) {
        const std::size_t n = static_cast<std::size_t>(kSide) * kSide;
        cost_.assign(n, std::numeric_limits<float>::max());
        from_.assign(n, n);
        using Entry = std::pair<float, std::size_t>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        cost_[IndexOf(start)] = 0;
        open.push({0, IndexOf(start)});
        while (!open.empty()) {
            const auto [c, i] = open.top();
            open.pop();
            if (c > cost_[i]) continue;
            const Cell at{static_cast<int>(i % kSide), static_cast<int>(i / kSide)};
            for (int dz = -1; dz <= 1; ++dz)
                for (int dx = -1; dx <= 1; ++dx) {
                    const Cell next{at.x + dx, at.z + dz};
                    if ((dx == 0 && dz == 0) || next.x < 0 || next.z < 0 || next.x >= kSide ||
                        next.z >= kSide || blocked_[IndexOf(next)])
                        continue;
                    // No corner cut: a diagonal step needs both cells beside it free.
                    if (dx != 0 && dz != 0 &&
                        (blocked_[IndexOf({at.x + dx, at.z})] ||
                         blocked_[IndexOf({at.x, at.z + dz})]))
                        continue;
                    const float step = (dx != 0 && dz != 0) ? 1.4142f : 1.0f;
                    const std::size_t j = IndexOf(next);
                    if (c + step < cost_[j]) {
                        cost_[j] = c + step;
                        from_[j] = i;
                        open.push({c + step, j});
                    }
                }
        }
    }

    // The reachable cell nearest `at` (his own cell, unless a prop's margin covers it).
    std::optional<std::size_t> Reachable(engine::Vector3 at) const {
        const Cell c = CellOf(at);
        std::optional<std::size_t> best;
        for (int r = 0; r <= 4 && !best; ++r)
            for (int dz = -r; dz <= r; ++dz)
                for (int dx = -r; dx <= r; ++dx) {
                    const Cell n{c.x + dx, c.z + dz};
                    if (n.x < 0 || n.z < 0 || n.x >= kSide || n.z >= kSide) continue;
                    const std::size_t i = IndexOf(n);
                    if (cost_[i] == std::numeric_limits<float>::max()) continue;
                    if (!best || cost_[i] < cost_[*best]) best = i;
                }
        return best;
    }

    // Walks towards the enemy nearest by the way round; returns him.
    const kit::EnemyDamage* Walk(engine::SceneObject& body,
                                 const std::vector<kit::EnemyDamage*>& living,
                                 kit::PlayerInput& input) {
        const kit::Player& player = *body.Get<kit::Player>();
        const double now = world_.Time().UnscaledSeconds();
        if (blocked_.empty() || now >= nextPlan_) {
            nextPlan_ = now + kReplanSeconds;
            MarkBlocked(player);
            Spread(CellOf(body.Position()));
        }
        const kit::EnemyDamage* goal = nullptr;
        std::size_t goalCell = 0;
        for (const kit::EnemyDamage* enemy : living) {
            const std::optional<std::size_t> cell = Reachable(enemy->Object().Position());
            if (cell && (!goal || cost_[*cell] < cost_[goalCell])) {
                goal = enemy;
                goalCell = *cell;
            }
        }
        if (!goal) return living.front();
        // Back along the way to the cell a few steps out from where he stands.
        std::vector<std::size_t> way;
        for (std::size_t i = goalCell; i < from_.size(); i = from_[i])
            way.push_back(i);
        std::reverse(way.begin(), way.end());
        // From the cell of the way nearest him: he walks on since it was planned.
        std::size_t along = 0;
        float nearest = std::numeric_limits<float>::max();
        for (std::size_t k = 0; k < way.size(); ++k) {
            const Cell c{static_cast<int>(way[k] % kSide), static_cast<int>(way[k] / kSide)};
            engine::Vector3 off = CentreOf(c) - body.Position();
            off.y = 0;
            if (off.Length() < nearest) {
                nearest = off.Length();
                along = k;
            }
        }
        const std::size_t ahead = std::min(along + 3, way.size() - 1);
        const Cell next{static_cast<int>(way[ahead] % kSide), static_cast<int>(way[ahead] / kSide)};
        engine::Vector3 towards = CentreOf(next) - body.Position();
        towards.y = 0;
        if (towards.Length() < 0.05f) return goal;
        towards = towards.Normalized();
        engine::Vector3 forward = body.Forward(), right = body.Right();
        forward.y = right.y = 0;
        input.moveForward = engine::Vector3::Dot(towards, forward.Normalized());
        input.moveRight = engine::Vector3::Dot(towards, right.Normalized());
        return goal;
    }

    engine::Engine& world_;
    std::vector<bool> blocked_;
    std::vector<float> cost_;
    std::vector<std::size_t> from_;
    double nextPlan_ = 0;
};

} // namespace testing_support
