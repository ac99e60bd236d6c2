// Fire rate and reload run on game time stamps, so they stand still while the game is paused
// and repeat exactly in stepped tests. The pellets of one shot that strike the same enemy make
// one hit of their summed damage: one shot is one hit for the enemy's damage operation.
#include "platform/kit/Weapon.h"

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Engine.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/FindInParents.h"
#include "platform/kit/GameNanos.h"
#include "platform/kit/Player.h"
#include "platform/kit/ViewCamera.h"

#include <algorithm>
#include <vector>

namespace kit {

bool Weapon::Fire() {
    if (!haveWeapon) return false;
    // A reload whose time is up may not have been booked by OnFrame yet, so it is settled here
    // first and the shot sees the refilled magazine.
    if (ReloadDue()) FinishReload();
    if (reloading_) return false;
    if (stats.magazineSize > 0 && AmmoInMagazine() <= 0) {
        Reload();
        return false;
    }
    const std::int64_t now = Host().Time().GameNanos();
    if (now < nextShotNanos_) return false;
    // Counted from this shot, not from when it became due, so a late frame earns no extra shots.
    nextShotNanos_ = now + ToGameNanos(stats.fireInterval);
    if (stats.magazineSize > 0) ++spent_;
    ++shotsFired_;
    Shoot();
    return true;
}

bool Weapon::Reload() {
    if (ReloadDue()) FinishReload();
    // Comes after the due reload is booked, since that changes both spent_ and the spares these
    // tests read.
    if (reloading_ || stats.magazineSize <= 0 || spent_ == 0 || SpareRounds() == 0) return false;
    reloading_ = true;
    reloadDoneNanos_ = Host().Time().GameNanos() + ToGameNanos(stats.reloadSeconds);
    if (engine::AudioSource* source = audio.Get(); source && reloadSound)
        source->PlayOneShot(reloadSound);
    return true;
}

int Weapon::AmmoInMagazine() const {
    if (stats.magazineSize <= 0) return 0;
    // A due reload is counted as done without changing state, so readers agree with what
    // FinishReload will book. With a magazine of 30, 12 spent and 5 spares left, 7 stay spent and
    // 23 rounds show.
    const int spent = ReloadDue() ? spent_ - std::min(spent_, SparesLeft()) : spent_;
    return std::max(0, stats.magazineSize - spent);
}

int Weapon::SpareRounds() const {
    if (stats.magazineSize <= 0) return 0;
    const int left = SparesLeft();
    return ReloadDue() ? left - std::min(spent_, left) : left;
}

bool Weapon::IsReloading() const {
    return reloading_ && !ReloadDue();
}

float Weapon::ReloadProgress() const {
    if (!IsReloading()) return 0;
    const std::int64_t length = ToGameNanos(stats.reloadSeconds);
    if (length <= 0) return 1;
    const std::int64_t left = reloadDoneNanos_ - Host().Time().GameNanos();
    return std::clamp(1.0f - static_cast<float>(left) / static_cast<float>(length), 0.0f, 1.0f);
}

void Weapon::TakeMagazineFromFallen() {
    // Lowers the count of used spares instead of raising stats.spareRounds, and the floor at 0
    // holds the starting limit: with 12 used, a magazine of 30 gives back just 12.
    sparesUsed_ = std::max(0, sparesUsed_ - stats.magazineSize);
}

void Weapon::OnFrame() {
    if (ReloadDue()) FinishReload();
}

void Weapon::OnDisabled() {
    // Rounds move only in FinishReload, so a dropped reload costs none, and the next one runs its
    // full time.
    reloading_ = false;
}

void Weapon::RemapRefs(const engine::RefMap& map) {
    map.Remap(aim);
    map.Remap(audio);
}

bool Weapon::ReloadDue() const {
    return reloading_ && Host().Time().GameNanos() >= reloadDoneNanos_;
}

void Weapon::FinishReload() {
    reloading_ = false;
    // Too few spares fill the magazine partly, and the same number leaves spent_ and joins
    // sparesUsed_, so no round is gained or lost.
    const int refill = std::min(spent_, SparesLeft());
    spent_ -= refill;
    sparesUsed_ += refill;
}

int Weapon::SparesLeft() const {
    return std::max(0, stats.spareRounds - sparesUsed_);
}

// Traces every pellet before dealing damage, so a death from this shot can't change what its later
// pellets strike.
void Weapon::Shoot() {
    engine::Engine& running = Host();
    const engine::SceneObject* from = aim.Get();
    if (!from)
        if (const ViewCamera* camera = ViewCamera::Current()) from = &camera->Object();
    if (!from) from = &Object();
    const Player* player = FindInParents<Player>(Object());
    engine::SceneObject& shooter = player ? player->Object() : Object().Root();

    struct Struck {
        // Held as a ref because damage to one enemy may remove another; the loop below checks it
        // again before use.
        engine::Ref<EnemyDamage> enemy;
        int pellets;
        engine::Vector3 direction;
    };
    std::vector<Struck> struck;
    lastImpact_.reset();
    const engine::Vector3 origin = from->Position();
    // Even a pellet count of zero or less traces one ray.
    for (int pellet = 0; pellet < std::max(1, stats.pellets); ++pellet) {
        const engine::Vector3 direction = RayDirection(*from);
        const auto hit = running.Physics().Raycast(origin, direction, stats.range, &shooter);
        if (!hit) continue;
        if (!lastImpact_) lastImpact_ = hit->point;
        EnemyDamage* enemy = FindInParents<EnemyDamage>(hit->collider->Object());
        if (!enemy) continue;
        auto same = std::find_if(struck.begin(), struck.end(),
                                 [&](const Struck& s) { return s.enemy.Get() == enemy; });
        if (same != struck.end()) {
            ++same->pellets;
        } else {
            // The first pellet to strike an enemy sets the direction of his whole hit; later ones
            // only add to the count.
            struck.push_back(Struck{enemy, 1, direction});
        }
    }
    if (engine::AudioSource* source = audio.Get()) {
        if (fireSound) source->PlayOneShot(fireSound);
        // The player hears where his shot went: into a man, or into the wall behind him.
        const engine::AudioClip& landed = !struck.empty() ? hitSound : impactSound;
        if (lastImpact_ && landed) source->PlayOneShot(landed);
    }
    lastShotNanos_ = Host().Time().GameNanos();
    // Told once per shot, however many pellets landed, and before any damage is dealt; a shot that
    // struck nothing is not reported.
    if (lastImpact_) EnemyAI::ShotLanded(Host(), *lastImpact_, shooter.Position());
    lastShotStruck_ = !struck.empty();

    for (const Struck& s : struck) {
        EnemyDamage* enemy = s.enemy.Get();
        if (!enemy) continue;
        EnemyHit hit;
        // Five of the shotgun's eight pellets at 9 each make one hit of 45.
        hit.damage = stats.damage * static_cast<float>(s.pellets);
        hit.attackDirection = s.direction;
        hit.attackerPosition = shooter.Position();
        hit.attacker = shooter;
        hit.fromPlayer = player != nullptr;
        hit.bodyForce = stats.bodyForce;
        hit.melee = stats.melee;
        // Taken before the damage, so only the hit that kills earns a magazine and shooting a body
        // earns none; one shot that kills two earns two.
        const bool wasAlive = !enemy->IsDead();
        enemy->ApplyDamage(hit);
        if (wasAlive && enemy->IsDead() && stats.magazineSize > 0) TakeMagazineFromFallen();
    }
}

engine::Vector3 Weapon::RayDirection(const engine::SceneObject& from) const {
    const engine::Quaternion rotation = from.Rotation();
    // Without spread no random number is drawn, so such a weapon leaves the engine's random
    // sequence where it was.
    if (stats.spreadDegrees <= 0) return rotation.Rotate({0, 0, 1});
    engine::Random& random = Host().Rng();
    const float pitch = random.Range(-stats.spreadDegrees, stats.spreadDegrees);
    const float yaw = random.Range(-stats.spreadDegrees, stats.spreadDegrees);
    // The spread goes on the right of the product, so it turns about the aim's own axes and stays
    // the same whichever way the shooter looks.
    return (rotation * engine::Quaternion::Euler(pitch, yaw, 0)).Rotate({0, 0, 1});
}

} // namespace kit
