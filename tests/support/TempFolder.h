// A fresh folder under /tmp for one test, removed with all it holds when the test ends, with
// small helpers to plant and read back the files the store leaves there.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace testing_support {

class TempFolder {
public:
    TempFolder() {
        std::string name = "/tmp/fps-store-test-XXXXXX";
        if (!::mkdtemp(name.data())) throw std::runtime_error("mkdtemp failed");
        path_ = name;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    void Plant(std::string_view name, std::string_view bytes) const {
        std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("could not plant " + std::string(name));
    }
    std::string Read(std::string_view name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        std::string bytes;
        char chunk[4096];
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
            bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
        }
        return bytes;
    }
    bool Holds(std::string_view name) const {
        std::error_code ignored;
        return std::filesystem::exists(std::filesystem::symlink_status(path_ / name, ignored));
    }
    // Every name in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // The names that start with `prefix`, sorted.
    std::vector<std::string> NamesStartingWith(std::string_view prefix) const {
        std::vector<std::string> names = Names();
        std::erase_if(names, [&](const std::string& n) { return !n.starts_with(prefix); });
        return names;
    }

    // Everything under the folder: relative name to file bytes, or "<folder>" for a folder.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> contents;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_)) {
            const std::string name = std::filesystem::relative(entry.path(), path_).string();
            contents[name] = entry.is_directory() ? "<folder>" : Read(name);
        }
        return contents;
    }

private:
    std::filesystem::path path_;
};

} // namespace testing_support
