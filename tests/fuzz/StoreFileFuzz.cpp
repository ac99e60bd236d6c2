// Fuzz target: any bytes given to the preference store's document reader. It must never crash,
// a document it refuses must leave the entries as they were, and one it accepts must come back
// bit for bit through writing and reading again. Needs the store file alone.
#include "platform/engine/StoreFile.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "store fuzz: %s\n", what);
    std::abort();
}

// Floats by their bits: -0 is not 0, and a round trip must not move a single bit.
bool Same(const engine::StoreValue& a, const engine::StoreValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* number = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*number) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::StoreEntries entries = {{"kept", std::string("before")}};
    std::string error;
    if (!engine::StoreFile::Parse(text, entries, error)) {
        if (error.empty()) Fail("a refused document with no reason");
        if (entries.size() != 1 || !Same(entries.at("kept"), std::string("before")))
            Fail("a refused document changed the entries");
        return 0;
    }
    for (const auto& [key, value] : entries) {
        if (!engine::StoreFile::IsStorable(key, value)) Fail("an accepted entry cannot be stored");
    }
    const std::string written = engine::StoreFile::Serialize(entries);
    engine::StoreEntries again;
    if (!engine::StoreFile::Parse(written, again, error)) Fail("the store refuses its own writing");
    if (again.size() != entries.size()) Fail("entries lost in a round trip");
    for (const auto& [key, value] : entries) {
        const auto found = again.find(key);
        if (found == again.end() || !Same(found->second, value))
            Fail("an entry changed in a round trip");
    }
    if (engine::StoreFile::Serialize(again) != written) Fail("writing the same entries differs");
    return 0;
}
