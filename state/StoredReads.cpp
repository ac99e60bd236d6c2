/*
 * Both reads hand a lambda to one helper, which runs it inside the try block that turns a format
 * error into the default.
 */
#include "state/StoredReads.h"

#include "platform/engine/Log.h"
#include "state/DatabaseManager.h"
#include "state/StoredValueFormatError.h"

#include <string>

namespace {

template <class T, class Read>
T OrDefault(T defaultValue, Read read) {
    try {
        return read();
    } catch (const StoredValueFormatError& error) {
        // Nothing is repaired here, so each further read of the key logs again.
        engine::LogError(std::string(error.what()) +
                         ": read as absent until the game writes that key");
        return defaultValue;
    }
}

} // namespace

std::int32_t StoredIntOrDefault(std::string_view key, std::int32_t defaultValue) {
    return OrDefault(defaultValue, [&] { return DatabaseManager::GetInt(key, defaultValue); });
}

// A stored "2" parses, so it gives false, not the default.
bool StoredBoolOrDefault(std::string_view key, bool defaultValue) {
    return OrDefault(defaultValue, [&] { return DatabaseManager::GetBool(key, defaultValue); });
}
