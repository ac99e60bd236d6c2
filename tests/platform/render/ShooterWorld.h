// A small shooter world for the first-person cases: a player of the kit with its camera
// ("Main Camera", 1.6 m up, looking along +z) and the standard arsenal, and enemies placed on
// demand with their floating health bar 2.2 m over their feet, as the gameplay scene hangs it.
#pragma once

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/Shape.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/Player.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/StandardArsenal.h"
#include "platform/kit/ViewCamera.h"
#include "platform/kit/WeaponInventory.h"

namespace render_testing {

struct ShooterWorld {
    static inline const engine::Color kBarRed{0.9f, 0.1f, 0.1f, 1};
    static constexpr float kBarHeight = 2.2f;

    explicit ShooterWorld(engine::Engine& world) {
        body = &world.CreateObject("Player");
        body->Add<kit::PlayerInput>();
        player = &body->Add<kit::Player>();
        engine::SceneObject& eye = body->AddChild("Main Camera");
        eye.SetLocalPosition({0, 1.6f, 0});
        eye.Add<kit::ViewCamera>();
        engine::SceneObject& holder = eye.AddChild("WeaponsHolder");
        inventory = &holder.Add<kit::WeaponInventory>();
        kit::StandardArsenal::Equip(holder, *inventory);
    }

    kit::EnemyDamage& AddEnemy(engine::Engine& world, engine::Vector3 at) {
        engine::SceneObject& enemy = world.CreateObject("Enemy");
        enemy.SetPosition(at);
        enemy.Add<engine::Shape>(engine::Primitive::Box, engine::Vector3{0.6f, 1.8f, 0.6f},
                                 engine::Color{0.2f, 0.4f, 0.9f, 1});
        auto& box = enemy.Add<engine::BoxCollider>();
        box.center = {0, 0.9f, 0};
        box.size = {0.6f, 1.8f, 0.6f};
        auto& damage = enemy.Add<kit::EnemyDamage>();
        engine::SceneObject& bar = enemy.AddChild("HealthBar");
        bar.SetLocalPosition({0, kBarHeight, 0});
        auto& fill = bar.Add<engine::ImageWidget>();
        fill.color = kBarRed;
        damage.EnemyHealthBar = fill;
        return damage;
    }

    kit::Weapon& Hold(int slot) {
        inventory->ChangeWeapon(slot);
        return *inventory->Current();
    }

    engine::SceneObject* body = nullptr;
    kit::Player* player = nullptr;
    kit::WeaponInventory* inventory = nullptr;
};

} // namespace render_testing
