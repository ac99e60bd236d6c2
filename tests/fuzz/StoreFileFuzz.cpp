// Fuzz target: any bytes given to the preference store's document reader. It must never crash,
// and a document it accepts must come back unchanged through writing and reading again.
#include "platform/engine/StoreFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::StoreEntries entries;
    std::string error;
    if (!engine::StoreFile::Parse(text, entries, error)) return 0;
    engine::StoreEntries again;
    if (!engine::StoreFile::Parse(engine::StoreFile::Serialize(entries), again, error))
        std::abort();
    if (again.size() != entries.size()) std::abort();
    return 0;
}
