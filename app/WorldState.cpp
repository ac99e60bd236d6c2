/*
 * Turns the ads, the player, the enemies and the weapon in hand into JSON that CaptureState hangs
 * under its own keys. Each public builder reads the live objects afresh and keeps nothing. A
 * missing ad host, player or weapon gives null, while an absence of enemies gives an empty array,
 * so a reader can rely on the key being there in either case.
 */
#include "app/WorldState.h"

#include "platform/ads/AdObject.h"
#include "platform/ads/NetworkHost.h"
#include "platform/ads/PrimaryBannerView.h"
#include "platform/ads/SecondaryBannerView.h"
#include "platform/engine/ImageWidget.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/MouseLook.h"
#include "platform/kit/Player.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponInventory.h"

#include <string>

namespace {

using nlohmann::json;

// Kinds as path words: "rewarded video" reads rewardedVideo.
std::string KindKey(const std::string& kind) {
    std::string key;
    bool upper = false;
    for (char c : kind) {
        if (c == ' ') {
            upper = true;
            continue;
        }
        // Capitalising is plain ASCII arithmetic, so the character after a space has to be a
        // lowercase letter. The space itself is dropped, since upper only marks the next
        // character.
        key += upper ? static_cast<char>(c - 'a' + 'A') : c;
        upper = false;
    }
    return key;
}

json NetworkAds(const adnet::NetworkSimulation& network) {
    json kinds = json::object();
    for (const auto& ad : network.Objects()) {
        if (ad->IsGone()) continue;
        // The first ad of a kind creates its key as null, which push_back turns into an array. A
        // kind whose ads are all gone therefore has no key, and the first rewarded video of the
        // primary network is at "ads.primary.rewardedVideo.0".
        kinds[KindKey(ad->Kind())].push_back(
            {{"unit", ad->UnitId()},
             {"state", std::string(adnet::LoadStateName(ad->State()))},
             {"showing", ad->IsShowing()}});
    }
    return kinds;
}

json Vector(engine::Vector3 v) {
    return {{"x", v.x}, {"y", v.y}, {"z", v.z}};
}

} // namespace

json AdsState() {
    adnet::NetworkHost* host = adnet::NetworkHost::Find();
    if (!host) return nullptr;
    json ads = {{"primary", NetworkAds(host->Primary().Simulation())},
                {"secondary", NetworkAds(host->Secondary().Simulation())}};

    json video = json::object();
    adnet::VideoNetwork& net = host->Video();
    const std::optional<std::string> showing = net.ShowingPlacement();
    // Comparing the optional with id is false when nothing is showing, so every placement then
    // reads showing false.
    for (const std::string& id : net.PlacementIds())
        video[id] = {{"ready", net.IsReady(id)}, {"showing", showing == id}};
    ads["video"] = video;

    json banners = json::array();
    for (const auto& banner : host->Primary().Banners()) {
        if (!banner.IsOnScreen()) continue;
        const auto size = banner.GetSize();
        banners.push_back({{"network", "primary"},
                           {"unit", banner.AdUnitId()},
                           {"place", std::string(adnet::PlaceName(banner.GetPlace()))},
                           {"width", size.width},
                           {"height", size.height}});
    }
    for (const auto& banner : host->Secondary().Banners()) {
        if (!banner.IsOnScreen()) continue;
        const auto placement = banner.GetPlacement();
        using Position = adnet::SecondaryBannerView::Position;
        // Any position other than top or bottom reads "offset"; x and y are added further down for
        // Custom alone. Unlike primary entries, these carry a height but no width.
        const std::string place = placement.position == Position::Top      ? "top"
                                  : placement.position == Position::Bottom ? "bottom"
                                                                           : "offset";
        json entry = {{"network", "secondary"},
                      {"unit", banner.PlacementId()},
                      {"place", place},
                      {"height", adnet::SecondaryBannerView::HeightOf(banner.GetSize())}};
        if (placement.position == Position::Custom) {
            entry["x"] = placement.x;
            entry["y"] = placement.y;
        }
        banners.push_back(entry);
    }
    ads["banners"] = banners;
    return ads;
}

json PlayerState(engine::Engine& world) {
    const auto players = world.FindAll<kit::Player>(true);
    if (players.empty()) return nullptr;
    // Only the first player found is described, and its "active" value tells whether its object is
    // active in the hierarchy.
    const kit::Player& player = *players.front();
    json state = {{"hitPoints", player.hitPoints},
                  {"active", player.Object().ActiveInHierarchy()},
                  {"paused", player.paused},
                  {"position", Vector(player.Object().Position())}};
    // The look is searched for in the whole world, not on the player's object. Without one, yaw
    // and pitch are left out rather than set to null.
    if (const kit::MouseLook* look = world.FindFirst<kit::MouseLook>()) {
        state["yaw"] = look->Yaw();
        state["pitch"] = look->Pitch();
    }
    return state;
}

json EnemiesState(engine::Engine& world) {
    json enemies = json::array();
    for (kit::EnemyDamage* enemy : world.FindAll<kit::EnemyDamage>(true)) {
        const engine::ImageWidget* bar = enemy->EnemyHealthBar.Get();
        // Dead enemies stay in the array with alive false. Both arms of the healthBar choice are
        // wrapped in json because the conditional needs one common type; an enemy without a bar
        // gets null.
        enemies.push_back({{"position", Vector(enemy->Object().Position())},
                           {"hitPoints", enemy->hitPoints},
                           {"healthBar", bar ? json(bar->FillAmount()) : json(nullptr)},
                           {"alive", !enemy->IsDead()}});
    }
    return enemies;
}

json WeaponState(engine::Engine& world) {
    kit::WeaponInventory* inventory = world.FindFirst<kit::WeaponInventory>();
    kit::Weapon* weapon = inventory ? inventory->Current() : nullptr;
    // This one test covers both a missing inventory and an empty hand: weapon can be set only when
    // inventory is, so reading the slot through inventory below needs no check of its own.
    if (!weapon) return nullptr;
    return {{"slot", inventory->CurrentSlot()},
            {"name", weapon->Object().Name()},
            {"magazine", weapon->AmmoInMagazine()},
            {"reloading", weapon->IsReloading()}};
}
