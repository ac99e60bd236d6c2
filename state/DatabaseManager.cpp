// The text forms of stored values: locale-free number texts through <charconv>, and the reads
// that hand a bad stored number to the caller instead of hiding it behind the default.
#include "state/DatabaseManager.h"

#include "platform/engine/Engine.h"
#include "state/StoredValueFormatError.h"

#include <charconv>
#include <exception>
#include <optional>
#include <system_error>

namespace {

// Asked of the current engine on each call, so no store reference is cached here.
engine::PreferenceStore& Store() {
    return engine::Engine::Current().Store();
}

using Problem = StoredValueFormatError::Problem;

// The result is a view into the caller's text, valid only as long as that text. Text made up of
// spaces alone gives an empty view; without that check substr would throw on npos.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Null when the whole text is one number of type T; else why it is not.
template <class T>
std::optional<Problem> Parse(std::string_view text, T& out) {
    text = Trimmed(text);
    // from_chars accepts no leading plus sign, so one is dropped here: "+5" is parsed as "5".
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return Problem::NotANumber; // from_chars would take "+-1"
    }
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    // The end check comes before the range check, so trailing characters win: for a 32-bit integer
    // "99999999999" is OutOfRange, but "99999999999x" is NotANumber, as is "12x".
    if (error == std::errc::invalid_argument || stop != end) return Problem::NotANumber;
    if (error == std::errc::result_out_of_range) return Problem::OutOfRange;
    return std::nullopt;
}

template <class T>
std::string Text(T value) {
    // 64 characters are ample: the longest 64-bit integer takes 20 and the longest shortest-form
    // double 24.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : std::string();
}

// Steps of every number get: absent or empty text gives the default; anything else must parse.
template <class T>
T GetNumber(std::string_view key, T defaultValue, std::string_view valueKind) {
    // An absent key and a stored empty text look the same here. Text of spaces alone is not empty,
    // so it reaches Parse and throws. The error carries the stored text untrimmed.
    const std::string text = Store().GetText(key, "");
    if (text.empty()) return defaultValue;
    T value{};
    if (const auto problem = Parse(text, value))
        throw StoredValueFormatError(std::string(key), text, valueKind, *problem);
    return value;
}

} // namespace

void DatabaseManager::SetInt(std::string_view key, std::int32_t value) {
    Store().SetText(key, Text(value));
}

std::int32_t DatabaseManager::GetInt(std::string_view key, std::int32_t defaultValue) {
    return GetNumber<std::int32_t>(key, defaultValue, "integer");
}

void DatabaseManager::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

// The default travels through GetInt as 1 or 0, so an absent key gives it back unchanged. A text
// that is no integer throws, as in GetInt.
bool DatabaseManager::GetBool(std::string_view key, bool defaultValue) {
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

// Formatted as a float, not widened to double first: 0.1f is stored as "0.1" rather than
// "0.10000000149011612".
void DatabaseManager::SetFloat(std::string_view key, float value) {
    Store().SetText(key, Text(value));
}

float DatabaseManager::GetFloat(std::string_view key, float defaultValue) {
    return GetNumber<float>(key, defaultValue, "float");
}

void DatabaseManager::SetDouble(std::string_view key, double value) {
    Store().SetText(key, Text(value));
}

double DatabaseManager::GetDouble(std::string_view key, double defaultValue) {
    return GetNumber<double>(key, defaultValue, "double");
}

void DatabaseManager::SetString(std::string_view key, std::string_view value) {
    Store().SetText(key, value);
}

std::string DatabaseManager::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetText(key, defaultValue);
}

// A local time sets bit 63 of the packed form, so its stored text is a negative number; the other
// two kinds give positive or zero.
void DatabaseManager::SetTime(std::string_view key, DateTime value) {
    Store().SetText(key, Text(value.Packed()));
}

// Three failures end in the default: text that does not parse (Parse returns a problem, which
// tests true), a packed number that FromPacked rejects, and an exception from the store or the
// conversion.
DateTime DatabaseManager::GetTime(std::string_view key, DateTime defaultValue) {
    try {
        std::int64_t packed = 0;
        const std::string text = Store().GetText(key, "");
        if (text.empty() || Parse(text, packed)) return defaultValue;
        return DateTime::FromPacked(packed).value_or(defaultValue);
    } catch (const std::exception&) {
        return defaultValue;
    }
}

bool DatabaseManager::HasKey(std::string_view key) {
    return Store().Has(key);
}

void DatabaseManager::RemoveKey(std::string_view key) {
    Store().Delete(key);
}

void DatabaseManager::Save() {
    Store().Save();
}

std::string DatabaseManager::Encrypt(std::string_view text) {
    return std::string(text);
}
