/*
 * Builds three networks from the running engine's configuration and drives their timelines from
 * one frame hook. Current() finds or places the host, and each frame passes one clock reading to
 * all three, so planned loads and closes advance only while the host gets frames. Policy and
 * foreground changes go to each network in turn.
 */
#include "platform/ads/NetworkHost.h"

#include "platform/engine/Engine.h"

#include <sstream>

namespace adnet {

namespace {

std::vector<std::string> VideoPlacements(const engine::Configuration& config) {
    std::vector<std::string> ids;
    std::istringstream list(config.Text("adnet.videoPlacements", "rewardedVideo"));
    for (std::string id; std::getline(list, id, ',');) {
        // A piece of spaces only is emptied here, and the next erase then starts at 0, which is
        // valid on an empty string. "a, b,,c " gives a, b and c.
        id.erase(0, id.find_first_not_of(' '));
        id.erase(id.find_last_not_of(' ') + 1);
        if (!id.empty()) ids.push_back(id);
    }
    return ids;
}

} // namespace

NetworkHost::NetworkHost() {
    MakeNetworks();
}

// The policy is read from the configuration again, so one set later through SetPolicy is not
// carried into the copy.
NetworkHost::NetworkHost(const NetworkHost& other) : ComponentOf(other) {
    MakeNetworks();
}

void NetworkHost::MakeNetworks() {
    const engine::Configuration& config = engine::Engine::Current().Config();
    const NetworkPolicy policy = NetworkPolicy::FromConfiguration(config);
    primary_ = std::make_unique<PrimaryNetwork>(policy);
    secondary_ = std::make_unique<SecondaryNetwork>(policy);
    video_ = std::make_unique<VideoNetwork>(policy, VideoPlacements(config));
}

NetworkHost& NetworkHost::Current() {
    // The reference reads null after the host is destroyed, so the next call places a new one with
    // empty networks.
    if (NetworkHost* host = instance.Get()) return *host;
    engine::Engine& running = engine::Engine::Current();
    engine::SceneObject& object = running.CreateObject(kObjectName);
    running.KeepAcrossLoads(object);
    NetworkHost& host = object.Add<NetworkHost>();
    instance = host;
    return host;
}

void NetworkHost::SetPolicy(const NetworkPolicy& policy) {
    primary_->Simulation().SetPolicy(policy);
    secondary_->Simulation().SetPolicy(policy);
    video_->Simulation().SetPolicy(policy);
}

void NetworkHost::SetInFront(bool inFront) {
    primary_->Simulation().SetInFront(inFront);
    secondary_->Simulation().SetInFront(inFront);
    video_->Simulation().SetInFront(inFront);
}

void NetworkHost::OnFrame() {
    const std::int64_t now = Host().Time().UnscaledNanos();
    primary_->Simulation().RunDue(now);
    secondary_->Simulation().RunDue(now);
    video_->Simulation().RunDue(now);
}

} // namespace adnet
