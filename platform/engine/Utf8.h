// Well-formed UTF-8: the store keeps only valid text, and text from outside (an answer's body,
// a parser's message quoting it) is made safe to log, so the log and the state tree built
// from it stay valid text. Knows nothing of where the text came from.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The length of the well-formed sequence at the start of `bytes`, or 0 for none: no overlong
// forms, no surrogates, nothing past U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view bytes);
bool IsUtf8(std::string_view text);
// Every byte that is not part of a well-formed sequence becomes U+FFFD.
std::string ReplaceInvalidUtf8(std::string_view bytes);
// Text from outside made one safe log line: as ReplaceInvalidUtf8, and every control character
// (line breaks, terminal escapes, the C1 range) written as an escape, \n, \x1b or \u009b.
std::string OneLogLine(std::string_view bytes);

} // namespace engine
