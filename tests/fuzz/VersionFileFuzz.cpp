// Fuzz target: any bytes as the downloaded version file, read into the version record the
// version check uses. It must never crash, whatever the server sends.
#include "platform/net/JsonReader.h"
#include "services/RootObject.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RootObject record;
    std::string error;
    net::JsonReader::Read(text, record, error);
    return 0;
}
