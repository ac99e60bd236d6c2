// A running engine for tests: in-memory store, seeded random, captured log, and frames of a
// fixed length stepped by hand.
#pragma once

#include "platform/engine/Engine.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace testing_support {

class TestEngine {
public:
    explicit TestEngine(std::uint64_t seed = 1, double frameSeconds = 0.02,
                        std::unique_ptr<engine::PreferenceStore> store = nullptr)
        : engine_(Settings(seed, std::move(store))), frameSeconds_(frameSeconds) {
        log_ = static_cast<engine::CaptureSink*>(
            &engine_.Logs().AddSink(std::make_unique<engine::CaptureSink>()));
    }

    engine::Engine& Engine() { return engine_; }
    engine::Engine* operator->() { return &engine_; }
    engine::CaptureSink& Log() { return *log_; }
    double FrameSeconds() const { return frameSeconds_; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine_.Frame(frameSeconds_);
    }
    // Steps whole frames until `seconds` of wall time have passed.
    void Advance(double seconds) { Step(static_cast<int>(std::llround(seconds / frameSeconds_))); }

private:
    static engine::EngineSettings Settings(std::uint64_t seed,
                                           std::unique_ptr<engine::PreferenceStore> store) {
        engine::EngineSettings settings;
        settings.seed = seed;
        settings.store = std::move(store);
        return settings;
    }

    engine::Engine engine_;
    double frameSeconds_;
    engine::CaptureSink* log_ = nullptr;
};

} // namespace testing_support
