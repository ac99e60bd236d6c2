// The store review service's error codes, as it reports them, with their names for the log.
// Plain values; the game compares them and prints the names, nothing more.
#pragma once

#include <string_view>

namespace review {

enum class ErrorCode { NoError = 0, RequestFailed = 1, LaunchFailed = 2 };

std::string_view ErrorName(ErrorCode code);

} // namespace review
