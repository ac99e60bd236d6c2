// The error a stored number read raises when its text is present but is not a number of the
// asked kind, or does not fit it. The stored text is never turned into the caller's default.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

class StoredValueFormatError : public std::runtime_error {
public:
    enum class Problem { NotANumber, OutOfRange };

    // `valueKind` names the asked kind in the message ("integer", "float", "double").
    StoredValueFormatError(std::string key, std::string text, std::string_view valueKind,
                           Problem problem);

    const std::string& Key() const { return key_; }
    const std::string& Text() const { return text_; }
    Problem Reason() const { return problem_; }

private:
    std::string key_;
    std::string text_;
    Problem problem_;
};
