// The weapon behaviour on one weapon object of the inventory: the have-weapon flag, the
// weapon's numbers, its magazine and reload on game time, and hitscan fire from the camera that
// hands each enemy struck one EnemyHit. The inventory decides when it fires. Depends on the
// engine (physics, random, audio) and the kit's camera, player and enemy damage only.
#pragma once

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector3.h"
#include "platform/kit/WeaponStats.h"

#include <cstdint>
#include <optional>

namespace kit {

class Weapon : public engine::ComponentOf<Weapon> {
public:
    bool haveWeapon = false; // carried: only a carried weapon can be chosen and fired
    WeaponStats stats;
    engine::Ref<engine::SceneObject> aim; // shots leave from here; empty: the current camera
    engine::Ref<engine::AudioSource> audio;
    engine::AudioClip fireSound;
    engine::AudioClip reloadSound;
    engine::AudioClip hitSound;    // a shot or blow that struck an enemy
    engine::AudioClip impactSound; // one that struck anything else: a wall, a crate, the floor

    // One shot when ready: not reloading, a round in the magazine and fireInterval passed
    // since the last. An empty magazine starts a reload instead. True when it fired.
    bool Fire();
    // Starts a reload unless one runs, the magazine is full, the weapon has none or no spare
    // round is left.
    bool Reload();

    int AmmoInMagazine() const;
    // Spare rounds left beyond the magazine; a reload under way has not taken them yet.
    int SpareRounds() const;
    bool IsReloading() const;
    // How far the reload under way has come, 0 to 1; 0 when none runs.
    float ReloadProgress() const;
    // A soldier this weapon kills leaves his magazine: spares grow by one magazine, never past
    // what the weapon started with.
    void TakeMagazineFromFallen();
    int ShotsFired() const { return shotsFired_; }
    // Where the last shot's first ray struck anything, if it did.
    const std::optional<engine::Vector3>& LastImpact() const { return lastImpact_; }
    // The game time of the last shot (for the front end's muzzle flash), none before the first,
    // and whether that shot struck an enemy (its hit marker).
    std::optional<std::int64_t> LastShotNanos() const { return lastShotNanos_; }
    bool LastShotStruckEnemy() const { return lastShotStruck_; }

    void OnFrame() override;
    // Put away: a reload under way is dropped.
    void OnDisabled() override;
    void RemapRefs(const engine::RefMap& map) override;

private:
    bool ReloadDue() const;
    int SparesLeft() const;
    void FinishReload();
    void Shoot();
    engine::Vector3 RayDirection(const engine::SceneObject& from) const;

    int spent_ = 0;      // rounds gone from the magazine, so a weapon starts full whatever its size
    int sparesUsed_ = 0; // likewise for the spare rounds
    bool reloading_ = false;
    std::int64_t reloadDoneNanos_ = 0;
    std::int64_t nextShotNanos_ = 0;
    int shotsFired_ = 0;
    std::optional<engine::Vector3> lastImpact_;
    std::optional<std::int64_t> lastShotNanos_;
    bool lastShotStruck_ = false;
};

} // namespace kit
