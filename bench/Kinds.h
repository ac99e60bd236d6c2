// The four component kinds of the frame and memory benchmarks, each with a little distinct
// per-frame work that reads the frame time through the engine as the game's components do, and
// their bare counterparts: plain heap objects behind one virtual call with the same bodies, handed
// the frame time, the baseline the engine's frame loop is held against. The kinds come in a
// shuffled order (fixed seed), the same for both, so no branch predictor learns a pattern.
#pragma once

#include "platform/engine/Engine.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace bench {

struct Drifter : engine::ComponentOf<Drifter> {
    float x = 0;
    void OnFrame() override { x += 0.5f * Host().Time().Delta(); }
};

struct Spinner : engine::ComponentOf<Spinner> {
    float angle = 0;
    void OnFrame() override {
        angle += 90.0f * Host().Time().Delta();
        if (angle >= 360.0f) angle -= 360.0f;
    }
};

struct Ticker : engine::ComponentOf<Ticker> {
    std::int32_t frames = 0;
    float seconds = 0;
    void OnFrame() override {
        ++frames;
        seconds += Host().Time().Delta();
    }
};

struct Fader : engine::ComponentOf<Fader> {
    float alpha = 1;
    void OnFrame() override { alpha -= alpha * 0.05f * Host().Time().Delta(); }
};

// The kind (0 to 3) of each of `count` objects, shuffled with a fixed seed.
inline std::vector<int> ShuffledKinds(int count) {
    std::vector<int> kinds(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        kinds[static_cast<std::size_t>(i)] = i % 4;
    std::mt19937 random(20261224);
    std::shuffle(kinds.begin(), kinds.end(), random);
    return kinds;
}

inline void AddKind(engine::SceneObject& object, int kind) {
    switch (kind) {
    case 0:
        object.Add<Drifter>();
        break;
    case 1:
        object.Add<Spinner>();
        break;
    case 2:
        object.Add<Ticker>();
        break;
    default:
        object.Add<Fader>();
        break;
    }
}

struct BareBase {
    virtual ~BareBase() = default;
    virtual void Tick(float dt) = 0;
};

struct BareDrifter : BareBase {
    float x = 0;
    void Tick(float dt) override { x += 0.5f * dt; }
};

struct BareSpinner : BareBase {
    float angle = 0;
    void Tick(float dt) override {
        angle += 90.0f * dt;
        if (angle >= 360.0f) angle -= 360.0f;
    }
};

struct BareTicker : BareBase {
    std::int32_t frames = 0;
    float seconds = 0;
    void Tick(float dt) override {
        ++frames;
        seconds += dt;
    }
};

struct BareFader : BareBase {
    float alpha = 1;
    void Tick(float dt) override { alpha -= alpha * 0.05f * dt; }
};

inline std::unique_ptr<BareBase> MakeBareKind(int kind) {
    switch (kind) {
    case 0:
        return std::make_unique<BareDrifter>();
    case 1:
        return std::make_unique<BareSpinner>();
    case 2:
        return std::make_unique<BareTicker>();
    default:
        return std::make_unique<BareFader>();
    }
}

} // namespace bench
