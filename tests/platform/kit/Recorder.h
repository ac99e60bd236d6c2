// A component for the kit's tests that answers every named operation and writes
// "<its name>:<operation>" into a journal the test owns, to show what was called and in what order.
#pragma once

#include "platform/engine/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace kit_testing {

class Recorder : public engine::ComponentOf<Recorder> {
public:
    std::string name;
    std::vector<std::string>* journal = nullptr;
    bool CallOperation(std::string_view operation, const engine::OperationArgument&) override {
        if (journal) journal->push_back(name + ":" + std::string(operation));
        return true;
    }
};

} // namespace kit_testing
