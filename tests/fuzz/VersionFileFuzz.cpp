// Fuzz target: any bytes as the downloaded version file, read into the version record the
// version check uses. It must never crash, whatever the server sends, and a file it refuses
// must leave the record it had, with a reason. Needs the JSON reader and the record alone.
#include "platform/net/JsonReader.h"
#include "services/RootObject.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RootObject record;
    record.MPlatform.push_back({"before", 1.5});
    std::string error;
    if (net::JsonReader::Read(text, record, error)) return 0;
    if (error.empty() || record.MPlatform.size() != 1 ||
        record.MPlatform[0].platformname != "before" || record.MPlatform[0].version != 1.5) {
        std::fprintf(stderr, "version fuzz: a refused file changed the record or gave no reason\n");
        std::abort();
    }
    return 0;
}
