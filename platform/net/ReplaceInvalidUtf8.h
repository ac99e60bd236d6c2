// Text from outside (an answer's body, a parser's message quoting it) made safe to log: every
// byte that is not part of a well-formed UTF-8 sequence becomes U+FFFD, so the log and the
// state tree built from it stay valid text. Knows nothing of where the text came from.
#pragma once

#include <string>
#include <string_view>

namespace net {

std::string ReplaceInvalidUtf8(std::string_view bytes);

} // namespace net
