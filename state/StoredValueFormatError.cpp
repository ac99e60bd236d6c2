// Builds the message of a stored number that does not read back: key, kind and the text, so
// the log line that reports it says which entry is bad.
#include "state/StoredValueFormatError.h"

#include <utility>

namespace {

std::string Describe(std::string_view key, std::string_view text, std::string_view valueKind,
                     StoredValueFormatError::Problem problem) {
    const std::string_view reason = problem == StoredValueFormatError::Problem::OutOfRange
                                        ? " is out of range: \""
                                        : " is not a number: \"";
    return "stored " + std::string(valueKind) + " under \"" + std::string(key) + "\"" +
           std::string(reason) + std::string(text) + "\"";
}

} // namespace

StoredValueFormatError::StoredValueFormatError(std::string key, std::string text,
                                               std::string_view valueKind, Problem problem)
    : std::runtime_error(Describe(key, text, valueKind, problem)), key_(std::move(key)),
      text_(std::move(text)), problem_(problem) {}
