/*
 * Spells an error code as its enumerator's name for the log; a value outside the enum gives
 * "UnknownError".
 */
#include "platform/review/ErrorCode.h"

namespace review {

std::string_view ErrorName(ErrorCode code) {
    switch (code) {
    case ErrorCode::NoError:
        return "NoError";
    case ErrorCode::RequestFailed:
        return "RequestFailed";
    case ErrorCode::LaunchFailed:
        return "LaunchFailed";
    }
    return "UnknownError";
}

} // namespace review
