// Class-wide wrapper over the engine's preference store: every value the game keeps through it
// is a text entry, written in one fixed form and read back with the caller's default.
#pragma once

#include "state/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

// Integers are canonical decimal ("-5"); booleans "1"/"0"; floats and doubles the shortest text
// that reads back to the same number, always with a decimal point whatever the machine's locale
// ("0.1", "1e+20", "inf", "nan"); date-times the decimal text of DateTime::Packed().
//
// Number reads accept what the writes produce, plus leading and trailing spaces, tabs and line
// breaks and one leading '+'. An absent key or an empty text gives the caller's default; any
// other text that is not a number of the asked kind, or does not fit it (float and double
// underflow to zero included), throws StoredValueFormatError. GetTime never throws.
class DatabaseManager {
public:
    DatabaseManager() = delete;

    static void SetInt(std::string_view key, std::int32_t value);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    static void SetBool(std::string_view key, bool value);
    // True exactly when the stored integer is 1, so a stored "2" reads false.
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue);
    static void SetDouble(std::string_view key, double value);
    static double GetDouble(std::string_view key, double defaultValue);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetTime(std::string_view key, DateTime value);
    static DateTime GetTime(std::string_view key, DateTime defaultValue);

    static bool HasKey(std::string_view key);
    static void RemoveKey(std::string_view key);
    // Writes every entry out now; the engine also does so by itself at the end of a frame.
    static void Save();
    // Values are kept in clear text: returns `text` unchanged.
    static std::string Encrypt(std::string_view text);
};
