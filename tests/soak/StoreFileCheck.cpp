// The reload goes through a new PreferenceStore over a new StoreFile, the path the game takes at
// its next start.
#include "tests/soak/StoreFileCheck.h"

#include "platform/engine/PreferenceStore.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// Compares two sets of store entries in two passes. The running entries are first looked up in a
// store reloaded from the file, which finds changed and lost keys; the reloaded entries are then
// looked up among the running ones, which finds leftovers. Shown puts the type before each value,
// so the int 150 and the text "150" stay apart in the report.
std::string Shown(const engine::StoreValue& value) {
    std::ostringstream out;
    if (const auto* i = std::get_if<std::int32_t>(&value)) out << "int " << *i;
    if (const auto* f = std::get_if<float>(&value)) out << "float " << *f;
    if (const auto* s = std::get_if<std::string>(&value)) out << "text \"" << *s << '"';
    return out.str();
}

} // namespace

std::string StoreFileCheck::Differences(const engine::StoreEntries& running,
                                        const std::filesystem::path& file) {
    const engine::PreferenceStore reloaded(std::make_unique<engine::StoreFile>(file));
    std::vector<std::string> lines;
    for (const auto& [key, value] : running) {
        const auto found = reloaded.Entries().find(key);
        if (found == reloaded.Entries().end()) {
            lines.push_back(key + ": " + Shown(value) + " in the game, absent from the file");
        } else if (found->second != value) {
            // A variant compares which alternative it holds before the value, so an entry that
            // kept its digits but changed its type lands here too.
            lines.push_back(key + ": " + Shown(value) + " in the game, " + Shown(found->second) +
                            " in the file");
        }
    }
    for (const auto& [key, value] : reloaded.Entries())
        if (!running.contains(key))
            lines.push_back(key + ": absent from the game, " + Shown(value) + " in the file");
    std::sort(lines.begin(), lines.end()); // the maps have no order of their own
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}
