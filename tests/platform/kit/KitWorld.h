// A small world for the kit's tests: a floor, walls, a player built as the game builds it
// (input, player, body box, mouse look on the camera's parent, camera, weapon inventory), enemies
// with a body box, and recorders writing the operations they receive into one journal.
#pragma once

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Engine.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/MouseLook.h"
#include "platform/kit/Player.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/ViewCamera.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponInventory.h"
#include "tests/platform/kit/Recorder.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kit_testing {

using engine::SceneObject;
using engine::Vector3;

inline testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    if (Vector3::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

struct KitWorld {
    struct PlayerParts {
        SceneObject* object;
        kit::PlayerInput* input;
        kit::Player* player;
        kit::MouseLook* look;
        kit::ViewCamera* camera;
        kit::WeaponInventory* inventory;
    };

    testing_support::TestEngine t; // 0.02 s frames, seed 1
    std::vector<std::string> journal;

    explicit KitWorld(std::uint64_t seed = 1) : t(seed) {}

    SceneObject& Box(std::string name, Vector3 centre, Vector3 size) {
        SceneObject& o = t->CreateObject(std::move(name));
        o.SetPosition(centre);
        o.Add<engine::BoxCollider>().size = size;
        return o;
    }
    // Top face at y = 0.
    SceneObject& Floor() { return Box("Floor", {0, -0.5f, 0}, {200, 1, 200}); }

    // Feet at `feet`, facing +z; the camera 1.6 m up, the inventory under the camera.
    PlayerParts MakePlayer(Vector3 feet = {0, 0, 0}) {
        SceneObject& o = t->CreateObject("Player");
        o.SetPosition(feet);
        auto& input = o.Add<kit::PlayerInput>();
        auto& player = o.Add<kit::Player>();
        auto& body = o.Add<engine::BoxCollider>();
        body.center = {0, 0.9f, 0};
        body.size = player.bodySize;
        SceneObject& view = o.AddChild("View");
        view.SetLocalPosition({0, 1.6f, 0});
        auto& look = view.Add<kit::MouseLook>();
        look.smoothing = 0; // turns at once unless a test eases
        SceneObject& eye = view.AddChild("Camera");
        auto& camera = eye.Add<kit::ViewCamera>();
        auto& inventory = eye.AddChild("WeaponsHolder").Add<kit::WeaponInventory>();
        return {&o, &input, &player, &look, &camera, &inventory};
    }

    // A carried weapon in the next slot of the inventory, without spread.
    kit::Weapon& AddWeapon(kit::WeaponInventory& inventory, kit::WeaponStats stats) {
        SceneObject& o = inventory.Object().AddChild(stats.name.empty() ? "Weapon" : stats.name);
        auto& weapon = o.Add<kit::Weapon>();
        weapon.stats = std::move(stats);
        weapon.haveWeapon = true;
        inventory.weapons.emplace_back(o);
        return weapon;
    }

    // Feet at `feet`, facing the given yaw (degrees, 0 is +z); a 1.8 m body box.
    SceneObject& MakeEnemy(Vector3 feet, float yaw = 0, std::string name = "Enemy") {
        SceneObject& o = t->CreateObject(std::move(name));
        o.SetPosition(feet);
        o.SetRotation(engine::Quaternion::Euler(0, yaw, 0));
        auto& body = o.Add<engine::BoxCollider>();
        body.center = {0, 0.9f, 0};
        body.size = {0.6f, 1.8f, 0.6f};
        o.Add<kit::EnemyDamage>();
        return o;
    }

    Recorder& AddRecorder(SceneObject& on, std::string name) {
        auto& r = on.Add<Recorder>();
        r.name = std::move(name);
        r.journal = &journal;
        return r;
    }
};

} // namespace kit_testing
