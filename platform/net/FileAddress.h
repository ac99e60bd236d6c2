// file: addresses for HttpRequest: of any local file, and of a file that ships beside the
// program (the version file's default). Knows the machine's program folder, nothing of the game.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace net {

// "file://" and the absolute path, with every byte that an address cannot hold as it is
// (blanks, '%', '#', '?', non-ASCII) percent-encoded.
std::string FileAddress(const std::filesystem::path& file);

// The address of `name` in the program's own folder (the current folder if that is unknown).
std::string ShippedFileAddress(std::string_view name);

} // namespace net
