// A count a long test takes from the environment (how many missions, kills, seeds), so the
// same test runs short in ./test and long on demand.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace testing_support {

// A whole number from 1 up named `name`, else `fallback`; 0 (with a failure) for a bad value.
inline int CountFromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    const std::string_view value(text);
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc{} || end != value.data() + value.size() || number < 1) {
        ADD_FAILURE() << name << " must be a whole number from 1 up, not \"" << value << "\"";
        return 0;
    }
    return number;
}

} // namespace testing_support
