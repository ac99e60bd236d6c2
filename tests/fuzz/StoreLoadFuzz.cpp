// Fuzz target: the preference store's start on any pair of copies. The first byte chooses what
// lies at the file's name and at the last good copy's (nothing, a file, a folder) and whether
// unfinished saves are left beside them, the second where the rest splits into the two files'
// bytes. The start must never crash, must load the first copy that reads, or nothing, must lose
// no copy's bytes, and must save and load again what it loaded.
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "tests/support/ModelDisk.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

using testing_support::DiskImage;
using testing_support::Durability;
using testing_support::ModelDisk;

const std::string kFolder = "/data";
const std::string kFile = kFolder + "/preferences.json";
const std::string kLastGood = kFolder + "/preferences.last-good.json";

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "store load fuzz: %s\n", what);
    std::abort();
}

// Plants bytes, a folder or nothing at `path` by `kind` (two bits).
void Plant(DiskImage& image, const std::string& path, unsigned kind, std::string bytes) {
    if (kind == 1) image.files[path] = std::move(bytes);
    if (kind == 2) image.folders.insert(path);
}

// The entries a copy reads as, or nothing when it does not read.
bool Reads(const DiskImage& image, const std::string& path, engine::StoreEntries& entries) {
    const auto it = image.files.find(path);
    std::string error;
    return it != image.files.end() && engine::StoreFile::Parse(it->second, entries, error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    engine::Log quiet;
    engine::Log* previous = engine::Log::Current();
    engine::Log::SetCurrent(&quiet);
    const unsigned layout = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::size_t split = rest.size() * data[1] / 255;

    DiskImage image;
    image.folders.insert(kFolder);
    Plant(image, kFile, layout & 3, std::string(rest.substr(0, split)));
    Plant(image, kLastGood, (layout >> 2) & 3, std::string(rest.substr(split)));
    if (layout & 16) image.files[kFile + ".tmp"] = std::string(rest.substr(0, split / 2));
    if (layout & 32) image.files[kLastGood + ".tmp"] = "{";
    if (layout & 64) image.folders.insert(kFile + ".tmp");

    engine::StoreEntries expected;
    if (!Reads(image, kFile, expected)) {
        expected.clear();
        if (!Reads(image, kLastGood, expected)) expected.clear();
    }
    const auto durability = layout & 128 ? Durability::WeakFolders : Durability::OrderedJournal;
    auto disk = std::make_shared<ModelDisk>(durability, image);
    {
        engine::PreferenceStore store(std::make_unique<engine::StoreFile>(kFile, disk));
        if (engine::StoreFile::Serialize(store.Entries()) != engine::StoreFile::Serialize(expected))
            Fail("the start did not load the first copy that reads");

        // Every copy's bytes are still on the disk, under their own name or set aside.
        const DiskImage after = disk->Now();
        for (const std::string& path : {kFile, kLastGood}) {
            const auto planted = image.files.find(path);
            if (planted == image.files.end()) continue;
            bool kept = false;
            for (const auto& [name, bytes] : after.files)
                kept = kept || (bytes == planted->second && !name.ends_with(".tmp"));
            if (!kept) Fail("a copy's bytes were lost");
        }

        store.SetInt("fuzz", 1);
        const bool saved = store.Save();
        if (!saved && !(layout & 64) && (layout & 3) != 2)
            Fail("a save failed with nothing in its way");
        if (saved) {
            engine::PreferenceStore again(std::make_unique<engine::StoreFile>(kFile, disk));
            if (engine::StoreFile::Serialize(again.Entries()) !=
                engine::StoreFile::Serialize(store.Entries()))
                Fail("what was saved does not load again");
        }
    }
    engine::Log::SetCurrent(previous);
    return 0;
}
