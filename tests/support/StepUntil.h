// Steps frames of a test engine until a condition holds, giving background threads (HTTP
// workers) a moment between frames. The wall-clock bound is a safety net against a hang, not a
// measure of speed: the caller asserts the result.
#pragma once

#include "tests/support/TestEngine.h"

#include <chrono>
#include <thread>

namespace testing_support {

template <class Condition>
bool StepUntil(TestEngine& t, Condition done,
               std::chrono::seconds bound = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        t.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace testing_support
