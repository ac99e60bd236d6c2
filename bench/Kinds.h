// The four component kinds of the frame and memory benchmarks, each with a little distinct
// per-frame work, and their bare counterparts: plain heap objects behind one virtual call with
// the same bodies, the baseline the engine's frame loop is held against.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

#include <cstdint>
#include <memory>

namespace bench {

struct Drifter : engine::ComponentOf<Drifter> {
    float x = 0;
    void OnFrame() override { x += 0.5f; }
};

struct Spinner : engine::ComponentOf<Spinner> {
    float angle = 0;
    void OnFrame() override {
        angle += 3.0f;
        if (angle >= 360.0f) angle -= 360.0f;
    }
};

struct Ticker : engine::ComponentOf<Ticker> {
    std::int32_t frames = 0;
    void OnFrame() override { ++frames; }
};

struct Fader : engine::ComponentOf<Fader> {
    float alpha = 1;
    void OnFrame() override { alpha = alpha * 0.999f + 0.0001f; }
};

// Adds the component kind for creation index `i`, so the four kinds interleave.
inline void AddKind(engine::SceneObject& object, int i) {
    switch (i % 4) {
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
    virtual void Tick() = 0;
};

struct BareDrifter : BareBase {
    float x = 0;
    void Tick() override { x += 0.5f; }
};

struct BareSpinner : BareBase {
    float angle = 0;
    void Tick() override {
        angle += 3.0f;
        if (angle >= 360.0f) angle -= 360.0f;
    }
};

struct BareTicker : BareBase {
    std::int32_t frames = 0;
    void Tick() override { ++frames; }
};

struct BareFader : BareBase {
    float alpha = 1;
    void Tick() override { alpha = alpha * 0.999f + 0.0001f; }
};

inline std::unique_ptr<BareBase> MakeBareKind(int i) {
    switch (i % 4) {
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
