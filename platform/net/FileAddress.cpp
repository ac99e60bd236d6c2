/*
 * Turns local paths into file: addresses by making them absolute, normalising them and encoding
 * them byte by byte. Shipped files are first placed in the folder of the running executable.
 */
#include "platform/net/FileAddress.h"

#include <system_error>

namespace net {

namespace {

bool KeptAsIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

// Asks Linux's /proc for the executable, then falls back to the current folder and at last to the
// root.
std::filesystem::path ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
    if (!error) return program.parent_path();
    std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::filesystem::path("/") : current;
}

} // namespace

std::string FileAddress(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    if (error) absolute = file;
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string address = "file://";
    for (const char byte : absolute.lexically_normal().string()) {
        // Unsigned, so that a byte above 0x7F gives a valid index into kHex; a blank, 0x20,
        // becomes %20.
        const auto c = static_cast<unsigned char>(byte);
        if (KeptAsIs(c)) {
            address += byte;
        } else {
            address += '%';
            address += kHex[c >> 4];
            address += kHex[c & 0xF];
        }
    }
    return address;
}

std::string ShippedFileAddress(std::string_view name) {
    // An absolute `name` replaces the program folder, as the path operator defines.
    return FileAddress(ProgramFolder() / name);
}

} // namespace net
