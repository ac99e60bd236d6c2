// A running engine with the three simulated networks under a chosen policy, and counters for
// what the networks report.
#pragma once

#include "platform/ads/NetworkHost.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace adnet_testing {

inline adnet::NetworkPolicy Automatic(double fillRate = 1.0) {
    adnet::NetworkPolicy policy;
    policy.loadSeconds = 1.0;
    policy.showSeconds = 4.0;
    policy.retrySeconds = 10.0;
    policy.fillRate = fillRate;
    policy.rewardAmount = 2.5;
    policy.rewardType = "coins";
    return policy;
}

struct NetworkFixture : ::testing::Test {
    testing_support::TestEngine t;

    void Use(const adnet::NetworkPolicy& policy) {
        adnet::NetworkHost::Current().SetPolicy(policy);
    }
    adnet::PrimaryNetwork& Primary() { return adnet::PrimaryNetwork::Current(); }
    adnet::SecondaryNetwork& Secondary() { return adnet::SecondaryNetwork::Current(); }
    adnet::VideoNetwork& Video() { return adnet::VideoNetwork::Current(); }
};

// Counts the raises of one event.
struct Counter {
    int count = 0;
    template <class... Args>
    void Watch(engine::Event<Args...>& event) {
        event.Subscribe([this](const Args&...) { ++count; });
    }
};

} // namespace adnet_testing
