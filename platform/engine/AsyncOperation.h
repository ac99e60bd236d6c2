// Progress of work that completes over several frames (an asynchronous scene load), shared by
// the engine, which advances it, and whoever waits on it; a routine can co_await it. A handle:
// copies share one state.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    AsyncOperation() : state_(std::make_shared<State>()) {}

    float Progress() const { return state_->progress; }
    bool IsDone() const { return state_->done; }
    // Runs at completion, on the main thread; at once if already complete.
    void OnCompleted(std::function<void()> handler) const {
        if (state_->done) {
            handler();
        } else {
            state_->completions.push_back(std::move(handler));
        }
    }

    // A scene load that is held builds but does not switch until let go, so whoever shows
    // its progress can keep the old scene's screen up a moment longer.
    void HoldSwitch(bool held) const { state_->held = held; }
    bool IsSwitchHeld() const { return state_->held; }

    void SetProgress(float progress) const { state_->progress = progress; }
    void Complete() const {
        if (state_->done) return;
        state_->progress = 1.0f;
        state_->done = true;
        auto completions = std::move(state_->completions);
        for (auto& handler : completions)
            handler();
    }

private:
    struct State {
        float progress = 0.0f;
        bool done = false;
        bool held = false;
        std::vector<std::function<void()>> completions;
    };
    std::shared_ptr<State> state_;
};

} // namespace engine
