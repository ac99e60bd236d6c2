// The preference file's document: the JSON form of the entries, written sorted and read back
// bit for bit, and a reader that refuses anything that is not a whole store document.
#include "platform/engine/StoreFile.h"

#include "platform/engine/Utf8.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

namespace {

using Json = nlohmann::json;

// Serialize writes this number and Parse accepts no other, so raising it makes files already on
// disk unusable unless Parse learns to read both.
constexpr int kFormat = 1;
// Doubles below this round to a finite float; the first one at or above it rounds to infinity.
constexpr double kFloatLimit = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;

bool ToFloat(double value, float& out) {
    // Written as a negated "less than" so that NaN, which fails every comparison, is refused along
    // with both infinities. The check must come before the cast, which is undefined for a double
    // beyond float's range.
    if (!(std::fabs(value) < kFloatLimit)) return false;
    out = static_cast<float>(value);
    return true;
}

// The double to write for a float: the one nearest its shortest decimal form, so the file reads
// "0.1" rather than "0.10000000149011612", unless that would not read back as the same float.
double FloatForText(float value) {
    char text[32];
    const auto shortest = std::to_chars(text, text + sizeof text, value);
    double parsed = 0;
    float back = 0;
    // Comparing bits rather than values keeps -0.0 apart from 0.0. For 0.1f the text is "0.1",
    // which parses to the double 0.1 and narrows to the same bits, so 0.1 is returned.
    if (shortest.ec == std::errc() &&
        std::from_chars(text, shortest.ptr, parsed).ec == std::errc() && ToFloat(parsed, back) &&
        std::bit_cast<std::uint32_t>(back) == std::bit_cast<std::uint32_t>(value)) {
        return parsed;
    }
    // Widening a float to double is exact, so this longer form still narrows back to the same
    // float.
    return static_cast<double>(value);
}

// With the replace handler, invalid UTF-8 becomes the replacement character instead of making dump
// throw.
std::string JsonText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The message of a library error without its prefix.
std::string ErrorText(const Json::exception& error) {
    std::string text = error.what();
    const auto end = text.find("] ");
    return end == std::string::npos ? text : text.substr(end + 2);
}

// A first pass over the text: the library keeps the last of two equal keys without a word, and a
// store document never has any, so this pass finds them (and any syntax error) before the tree
// is built.
class KeyCheck {
public:
    // Values pass unchecked here, since returning true just lets the parser go on; ParseEntry
    // judges them later.
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Json::number_integer_t) { return true; }
    bool number_unsigned(Json::number_unsigned_t) { return true; }
    bool number_float(Json::number_float_t, const std::string&) { return true; }
    bool string(std::string&) { return true; }
    bool binary(Json::binary_t&) { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    // Each open object gets its own set on a stack, so "int" may recur in entry after entry while
    // a repeat within one object is caught.
    bool start_object(std::size_t) {
        keys_.emplace_back();
        return true;
    }
    bool end_object() {
        keys_.pop_back();
        return true;
    }
    bool key(std::string& name) {
        if (keys_.back().insert(name).second) return true;
        error_ = "key \"" + name + "\" appears twice";
        return false;
    }
    bool parse_error(std::size_t, const std::string&, const Json::exception& failure) {
        error_ = ErrorText(failure);
        return false;
    }
    const std::string& Error() const { return error_; }

private:
    std::vector<std::unordered_set<std::string>> keys_;
    std::string error_;
};

// An entry is an object with a single member, its name the kind and its value the data, such as
// {"int": 5}. On failure `value` is untouched and `error` names the key.
bool ParseEntry(const std::string& key, const Json& entry, StoreValue& value, std::string& error) {
    const std::string where = "entry \"" + key + "\"";
    if (!entry.is_object()) {
        error = where + " is not an object";
        return false;
    }
    if (entry.size() != 1) {
        error = where + (entry.empty() ? " has no kind" : " has more than one kind");
        return false;
    }
    const auto only = entry.begin();
    const std::string& kind = only.key();
    const Json& data = only.value();
    if (kind == "int") {
        if (!data.is_number_integer()) {
            error = where + ": int value is not an integer";
            return false;
        }
        // The library holds non-negative integers as unsigned, so they are compared unsigned:
        // 18446744073709551615 is refused rather than wrapping to -1. 2147483648 is refused too,
        // while -2147483648 still fits.
        const bool fits =
            data.is_number_unsigned()
                ? data.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                : data.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                      data.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
        if (!fits) {
            error = where + ": int value " + data.dump() + " does not fit in 32 bits";
            return false;
        }
        value = static_cast<std::int32_t>(data.get<std::int64_t>());
    } else if (kind == "float") {
        float number = 0;
        // Integers count as numbers here, so {"float": 2} loads as 2.0.
        if (!data.is_number()) {
            error = where + ": float value is not a number";
            return false;
        }
        if (!ToFloat(data.get<double>(), number)) {
            error = where + ": float value " + data.dump() + " is out of range";
            return false;
        }
        value = number;
    } else if (kind == "text") {
        if (!data.is_string()) {
            error = where + ": text value is not a string";
            return false;
        }
        value = data.get<std::string>();
    } else {
        error = where + " has unknown kind \"" + kind + "\"";
        return false;
    }
    return true;
}

} // namespace

// JSON has no NaN or infinity: the library would write null, which ParseEntry refuses, and that
// one entry would cost the whole document on the next load.
bool StoreFile::IsStorable(std::string_view key, const StoreValue& value) {
    if (!IsUtf8(key)) return false;
    if (const float* number = std::get_if<float>(&value)) return std::isfinite(*number);
    if (const std::string* text = std::get_if<std::string>(&value)) return IsUtf8(*text);
    return true;
}

std::string StoreFile::Serialize(const StoreEntries& entries) {
    // Sorting pointers avoids copying the entries; the order makes equal sets of entries give the
    // same text, whatever the hash map's own order.
    std::vector<const StoreEntries::value_type*> sorted;
    sorted.reserve(entries.size());
    for (const auto& entry : entries) {
        if (IsStorable(entry.first, entry.second)) sorted.push_back(&entry);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });

    std::string text = "{\n  \"format\": " + std::to_string(kFormat) + ",\n  \"entries\": {";
    // The separator goes before each entry and gains its comma after the first, so the last one
    // has no trailing comma, which JSON forbids.
    const char* separator = "\n";
    for (const auto* entry : sorted) {
        text += separator;
        text += "    ";
        text += JsonText(entry->first);
        text += ": {";
        if (const auto* number = std::get_if<std::int32_t>(&entry->second)) {
            text += "\"int\": " + std::to_string(*number);
        } else if (const auto* real = std::get_if<float>(&entry->second)) {
            text += "\"float\": " + JsonText(FloatForText(*real));
        } else {
            text += "\"text\": " + JsonText(std::get<std::string>(entry->second));
        }
        text += "}";
        separator = ",\n";
    }
    // Without entries the brace closes on the same line, giving "entries": {}.
    text += sorted.empty() ? "}\n}\n" : "\n  }\n}\n";
    return text;
}

bool StoreFile::Parse(std::string_view text, StoreEntries& out, std::string& error) {
    KeyCheck check;
    // This pass must come first: once the tree is built, a repeated key has already lost its
    // earlier value.
    if (!Json::sax_parse(text.begin(), text.end(), &check)) {
        error = check.Error();
        return false;
    }
    Json document;
    try {
        document = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& failure) {
        error = ErrorText(failure);
        return false;
    }
    if (!document.is_object()) {
        error = "the document is not an object";
        return false;
    }
    for (const auto& member : document.items()) {
        if (member.key() != "format" && member.key() != "entries") {
            error = "unknown member \"" + member.key() + "\"";
            return false;
        }
    }
    const auto format = document.find("format");
    // A format of 1.0 is refused as well, because the library holds it as a float.
    if (format == document.end() || !format->is_number_integer()) {
        error = "no integer \"format\"";
        return false;
    }
    if (*format != kFormat) {
        error = "format " + format->dump() + " is not supported";
        return false;
    }
    const auto list = document.find("entries");
    if (list == document.end() || !list->is_object()) {
        error = "no \"entries\" object";
        return false;
    }
    // Entries gather in a local map, so a bad one halfway leaves `out` as it was. Load relies on
    // this when it passes the same map to a second LoadCopy.
    StoreEntries entries;
    entries.reserve(list->size());
    for (const auto& [key, entry] : list->items()) {
        StoreValue value;
        if (!ParseEntry(key, entry, value, error)) return false;
        entries.emplace(key, std::move(value));
    }
    out = std::move(entries);
    return true;
}

} // namespace engine
