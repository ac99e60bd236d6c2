// Writes the fuzz targets' first inputs from the game's own writers and texts: store documents
// saved by the preference store itself, version files of the shape the version check reads,
// the end-to-end scripts and every command form of the scripting guide. Also a dictionary of
// each target's words. Uses the store and the JSON library only, never the engine or the game.
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/StoreFile.h"
#include "state/Constants.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Set by WriteFile, ReadFile and SavedDocument, which report a problem and carry on, so one run
// names every file that went wrong this way. main turns it into the exit code.
bool failed = false;

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::cerr << "fuzz seeds: cannot write " << path << "\n";
        failed = true;
    }
}

// Returns an empty string after a failure, so callers go on with empty bytes and learn of it only
// through `failed`.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that did not open leaves `in` failed. An empty file sets the fail bit on `text`
    // instead, so it passes here as a valid empty result.
    if (!in) {
        std::cerr << "fuzz seeds: cannot read " << path << "\n";
        failed = true;
    }
    return text.str();
}

// A libFuzzer dictionary: one quoted word a line.
void WriteDictionary(const fs::path& path, const std::set<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += '"';
        for (const char c : word) {
            // Quotes and backslashes would end or bend the quoted word, so each gets a backslash:
            // the two-character word "" is written as "\"\"".
            if (c == '"' || c == '\\') text += '\\';
            text += c;
        }
        text += "\"\n";
    }
    WriteFile(path, text);
}

// ---- store documents, as the store saves them

using Fill = std::function<void(engine::PreferenceStore&)>;

// Saves through a store backed by a file in `scratch` and returns the file's bytes.
std::string SavedDocument(const fs::path& scratch, const Fill& fill) {
    // The whole folder is deleted before and after each document, so no store starts on the
    // previous one's file. `scratch` must therefore be a folder that holds nothing else.
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const fs::path file = scratch / "preferences.json";
    {
        engine::PreferenceStore store(std::make_unique<engine::StoreFile>(file));
        fill(store);
        if (!store.Save()) {
            std::cerr << "fuzz seeds: the store did not save " << file << "\n";
            failed = true;
        }
    }
    // Read after the block above has destroyed the store, so these are the bytes that remain once
    // it is gone.
    std::string bytes = ReadFile(file);
    fs::remove_all(scratch);
    return bytes;
}

void StoreSeeds(const fs::path& out, const fs::path& scratch) {
    using Int = std::numeric_limits<std::int32_t>;
    using Float = std::numeric_limits<float>;
    // Each key becomes a file name in the output folder, and each fill gets a new store of its
    // own.
    const std::map<std::string, Fill> documents = {
        {"empty",
         [](engine::PreferenceStore& s) {
             // Leaves no entries, but in a store that has been changed and emptied rather than one
             // never touched.
             s.SetInt("gone", 1);
             s.Delete("gone");
         }},
        // The game keeps its numbers as texts, its own markers as ints.
        {"game",
         [](engine::PreferenceStore& s) {
             s.SetText(Constants::kCoins, "150");
             s.SetText(Constants::kHighestLevel, "4");
             s.SetText(Constants::kCurrentLevel, "3");
             s.SetText(Constants::kWeaponCurrentID, "2");
             s.SetText(Constants::kSfx, "0");
             s.SetText(Constants::kMusic, "1");
             s.SetText(Constants::kCurrentEnv, "");
             s.SetText(Constants::kPlayerName, "Player");
             s.SetText(Constants::kTotalTime, "12.5");
             s.SetText(Constants::kHighScore, "3000");
             s.SetInt("RateUs", 1);
         }},
        {"two-mode",
         [](engine::PreferenceStore& s) {
             s.SetInt("Mode", 2);
             s.SetInt("Level2", 1);
             s.SetInt("Weapon", 0);
             s.SetText("GameOver", "LevelComplete");
         }},
        {"ints",
         [](engine::PreferenceStore& s) {
             s.SetInt("zero", 0);
             s.SetInt("minus one", -1);
             s.SetInt("min", Int::min());
             s.SetInt("max", Int::max());
         }},
        {"floats",
         [](engine::PreferenceStore& s) {
             s.SetFloat("half", 0.5f);
             s.SetFloat("tenth", 0.1f);
             // Minus zero compares equal to zero, so only its sign shows whether it survived being
             // written and read.
             s.SetFloat("minus zero", -0.0f);
             s.SetFloat("max", Float::max());
             s.SetFloat("lowest", Float::lowest());
             s.SetFloat("subnormal", Float::denorm_min());
             s.SetFloat("third", 1.0f / 3.0f);
         }},
        {"texts",
         [](engine::PreferenceStore& s) {
             s.SetText("empty", "");
             s.SetText("quotes", "\"quoted\" \\ back/slash");
             s.SetText("controls", "line\nbreak\ttab\x01\x1f");
             // The explicit length keeps the zero byte and the "b" after it; a view made from the
             // bare literal would stop at "a".
             s.SetText("nul", std::string_view("a\0b", 3));
             s.SetText("unicode", "Škoda 日本 🎯");
             s.SetText("", "empty key");
             s.SetText("キー \"quoted\"", "7");
         }},
        {"mixed",
         [](engine::PreferenceStore& s) {
             // Gives 36 entries of three types in one document: ints from -5000 to 6000, sevenths
             // that mostly have no exact float, and texts of 0 to 11 characters, the first of them
             // empty.
             for (int i = 0; i < 12; ++i) {
                 const std::string n = std::to_string(i);
                 s.SetInt("int " + n, i * 1000 - 5000);
                 s.SetFloat("float " + n, static_cast<float>(i) / 7.0f);
                 s.SetText("text " + n, std::string(static_cast<std::size_t>(i), 'x'));
             }
         }},
    };
    for (const auto& [name, fill] : documents)
        WriteFile(out / (name + ".json"), SavedDocument(scratch, fill));
}

// ---- version files, as the version check reads them

void VersionSeeds(const fs::path& source, const fs::path& out) {
    WriteFile(out / "shipped.json", ReadFile(source / "config" / "version.json"));
    auto entry = [](const char* name, double version) {
        return Json{{"platformname", name}, {"version", version}};
    };
    // nlohmann reads a braced list of pairs that start with a text as an object and other lists as
    // arrays. The empty list is spelled Json::array() because bare braces would not make an array.
    const std::map<std::string, Json> files = {
        {"two", {{"MPlatform", {entry("Android", 1.2), entry("Other", 1.3)}}}},
        {"one", {{"MPlatform", {entry("Android", 1.2)}}}},
        {"none", {{"MPlatform", Json::array()}}},
        {"whole-numbers",
         {{"MPlatform", {{{"platformname", "Android"}, {"version", 2}}, entry("Other", 3)}}}},
        {"more-fields",
         {{"MPlatform", {entry("Android", 1.0), entry("Other", 1.0)}},
          {"published", "2024-01-01"},
          {"notes", {{"text", "fixes"}, {"list", {1, 2, 3}}}}}},
        {"label-only", {{"MPlatform", {{{"platformname", "Android"}}}}}},
        {"large", {{"MPlatform", {entry("Android", 1e300), entry("Other", -0.0)}}}},
    };
    // Every document is written twice, compact and indented by two spaces, so the same content
    // arrives with different whitespace: seven documents make fourteen files.
    for (const auto& [name, json] : files) {
        WriteFile(out / (name + ".json"), json.dump());
        WriteFile(out / (name + "-laid-out.json"), json.dump(2));
    }
}

// ---- scripts: the end-to-end ones and every form of the guide

std::vector<std::string> Split(std::string_view text, char separator) {
    // Gives one part more than there are separators, empty parts included, so an empty text gives
    // one empty part. "| a | b |" split at bars gives "", " a ", " b " and "", which is why
    // ReadGuide starts at cell 1 and leaves out the last.
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // At the last part `end` is npos and the length is huge; substr cuts it to what is left.
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The `quoted` spans of a table cell, with the table's escaped bars as plain ones.
std::vector<std::string> CodeSpans(std::string_view cell) {
    std::vector<std::string> spans;
    for (std::size_t at = cell.find('`'); at != std::string_view::npos;) {
        const std::size_t end = cell.find('`', at + 1);
        // A backtick without a partner ends the search, and the text after it is dropped.
        if (end == std::string_view::npos) break;
        std::string span(cell.substr(at + 1, end - at - 1));
        // Each pass removes one backslash, so the loop ends. A cell's `sfx\|music` becomes
        // sfx|music, the form in which Samples splits choices.
        for (std::size_t bar; (bar = span.find("\\|")) != std::string::npos;)
            span.replace(bar, 2, "|");
        spans.push_back(span);
        at = cell.find('`', end + 1);
    }
    return spans;
}

// Filled by ReadGuide in the guide's order and then only read, by Samples, Lines and ScriptSeeds.
// `networks` comes from the header of the events table, the other lists from first columns or the
// example block.
struct Guide {
    std::vector<std::string> forms;  // "wait SECONDS", "switch sfx|music on|off"...
    std::vector<std::string> events; // "load-ok", "finish RESULT"...
    std::vector<std::string> networks;
    std::vector<std::string> paths;   // "scene", "views.NAME"...
    std::vector<std::string> example; // the example script's lines
};

// One pass over the lines. `column` is the list that the current table feeds, null outside a table
// or in one of no interest; `header` says that the current table's first row has been seen.
Guide ReadGuide(const std::string& text) {
    Guide guide;
    std::vector<std::string>* column = nullptr;
    bool header = false;
    bool inExample = false;
    bool exampleDone = false;
    bool afterExampleHeading = false;
    for (std::string line : Split(text, '\n')) {
        // Splitting at '\n' leaves the '\r' of a Windows line ending, which would otherwise end up
        // in the example's lines.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("## Example", 0) == 0) afterExampleHeading = true;
        if (afterExampleHeading && !exampleDone && line.rfind("```", 0) == 0) {
            // At the opening fence `inExample` is still false, so only the closing fence sets
            // `exampleDone`. Later fenced blocks are then ignored.
            exampleDone = inExample;
            inExample = !inExample;
            continue;
        }
        if (inExample) {
            guide.example.push_back(line);
            continue;
        }
        // Any line that does not start with a bar ends the table, so the next row that does is
        // taken as a new header.
        if (line.empty() || line.front() != '|') {
            column = nullptr;
            header = false;
            continue;
        }
        std::vector<std::string> cells = Split(line, '|');
        // Bars escaped inside a cell split it too: join the pieces back.
        for (std::size_t i = 1; i + 1 < cells.size();) {
            if (!cells[i].empty() && cells[i].back() == '\\') {
                // The index stays put after a join because the joined cell may end in a backslash
                // again. The row "| `switch sfx\|music on\|off` | x |" splits into six pieces and
                // ends as four. The backslashes stay in the cell for CodeSpans to remove.
                cells[i] += "|" + cells[i + 1];
                cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            } else {
                ++i;
            }
        }
        if (cells.size() < 3) continue;
        const std::string first = cells[1];
        // The header row picks the list by a word in its first cell. With no match `column` stays
        // null, but `header` is set, so the rows below are skipped rather than tried as headers.
        if (!header && !column) {
            header = true;
            if (first.find("command") != std::string::npos) column = &guide.forms;
            if (first.find("path") != std::string::npos) column = &guide.paths;
            if (first.find("event") != std::string::npos) {
                column = &guide.events;
                // The header cells after the first name the networks, one per word. The last piece
                // is what follows the closing bar and is left out.
                for (std::size_t i = 2; i + 1 < cells.size(); ++i) {
                    std::istringstream words(cells[i]);
                    for (std::string word; words >> word;)
                        guide.networks.push_back(word);
                }
            }
            continue;
        }
        // Skips rows of tables with no list and the dashed row under a header.
        if (!column || first.find("---") != std::string::npos) continue;
        for (std::string& span : CodeSpans(first))
            column->push_back(std::move(span));
    }
    return guide;
}

// Declared early because Samples and Lines call each other: EVENT stands for every line of every
// event form. This ends only while no event form contains EVENT itself.
std::vector<std::string> Lines(const std::string& form, const Guide& guide);

// The sample values a placeholder of the guide stands for.
std::vector<std::string> Samples(const std::string& word, const Guide& guide) {
    static const std::map<std::string, std::vector<std::string>> samples = {
        {"SECONDS", {"0", "1.5", "3"}},
        {"HANDLER", {"PlayBtn", "NextBtn", "ReviveYes"}},
        {"N", {"1", "20"}},
        {"ID", {"0", "2"}},
        {"HP", {"40", "12.5"}},
        {"RESULT", {"failed", "skipped", "finished"}},
        {"NAME", {"Menu"}},
        {"KEY", {Constants::kCoins}},
        {"VALUE", {"true", "0", "\"\"", "absent", "Killed : 0/5"}},
    };
    // These three names draw on the guide's own tables, so a network, event or path added there
    // reaches the seeds without a change here.
    if (word == "NETWORK") return guide.networks;
    if (word == "EVENT") {
        std::vector<std::string> events;
        for (const std::string& event : guide.events) {
            for (std::string& line : Lines(event, guide))
                events.push_back(std::move(line));
        }
        return events;
    }
    if (word == "PATH") {
        std::vector<std::string> paths;
        for (const std::string& path : guide.paths) {
            std::string concrete;
            // Only the first sample of each placeholder is used, so every path in the guide gives
            // exactly one concrete path: "views.NAME" becomes "views.Menu".
            for (const std::string& part : Split(path, '.')) {
                const auto found = samples.find(part);
                concrete += (concrete.empty() ? "" : ".") +
                            (found == samples.end() ? part : found->second.front());
            }
            paths.push_back(concrete);
        }
        return paths;
    }
    if (const auto found = samples.find(word); found != samples.end()) return found->second;
    // Each choice goes through Samples again, so placeholders work among choices: "N|all" gives
    // "1", "20" and "all".
    if (word.find('|') != std::string::npos) {
        std::vector<std::string> choices;
        for (const std::string& choice : Split(word, '|')) {
            for (std::string& sample : Samples(choice, guide))
                choices.push_back(std::move(sample));
        }
        return choices;
    }
    // A word that is neither a placeholder nor a choice stands for itself.
    return {word};
}

// Every line a form stands for, its placeholders filled in turn.
std::vector<std::string> Lines(const std::string& form, const Guide& guide) {
    // Starts with one empty line so that the first word has something to extend. Each word
    // multiplies the lines by its samples: "switch sfx|music on|off" grows from one line to two
    // and then four. A word with no samples, such as NETWORK when no networks were read, leaves
    // the form with no lines at all.
    std::vector<std::string> partial = {""};
    std::istringstream in(form);
    for (std::string word; in >> word;) {
        std::vector<std::string> next;
        for (const std::string& sample : Samples(word, guide)) {
            for (const std::string& line : partial)
                next.push_back(line.empty() ? sample : line + " " + sample);
        }
        partial = std::move(next);
    }
    return partial;
}

void ScriptSeeds(const fs::path& source, const fs::path& out, const fs::path& dictionary) {
    // Words for the dictionary that are there whatever the guide holds; the loop over the forms
    // adds to them.
    std::set<std::string> words = {"#", "\"\"", "all", "on", "off", "-1", "1e308", "nan", "inf"};
    for (const auto& file : fs::directory_iterator(source / "tests" / "e2e")) {
        if (file.path().extension() == ".script")
            WriteFile(out / ("e2e-" + file.path().filename().string()), ReadFile(file.path()));
    }
    const Guide guide = ReadGuide(ReadFile(source / "docs" / "scripting.md"));
    // Only a warning: `failed` is not set, and the end-to-end scripts and whatever was found are
    // still written.
    if (guide.forms.empty() || guide.events.empty() || guide.paths.empty())
        std::cerr << "fuzz seeds: the scripting guide's tables were not found\n";
    // The set drops lines that several forms share and sorts the rest, so the same guide gives the
    // same file numbers.
    std::set<std::string> lines;
    for (const std::string& form : guide.forms) {
        for (std::string& line : Lines(form, guide)) {
            // Samples may hold several words, so the line is split again for the dictionary. Plain
            // numbers such as "1.5" are left out, while "0/5" stays because of its slash.
            std::istringstream lineWords(line);
            for (std::string word; lineWords >> word;)
                if (word.find_first_not_of("0123456789.") != std::string::npos) words.insert(word);
            lines.insert(std::move(line));
        }
    }
    // Collects all the lines into one script as well, so a single input holds every command form
    // together.
    std::string every;
    int number = 0;
    for (const std::string& line : lines) {
        WriteFile(out / ("form-" + std::to_string(++number) + ".script"), line + "\n");
        every += line + "\n";
    }
    WriteFile(out / "every-form.script", every);
    std::string example;
    for (const std::string& line : guide.example)
        example += line + "\n";
    WriteFile(out / "guide-example.script", example);
    WriteDictionary(dictionary, words);
    std::cout << "fuzz seeds: " << lines.size() << " script lines from " << guide.forms.size()
              << " command forms\n";
}

} // namespace

// The store's start: pairs of the store documents above as the two copies, under layouts of
// what lies at their names (see StoreLoadFuzz.cpp: the first byte, then the split).
void StoreLoadSeeds(const fs::path& documents, const fs::path& out) {
    // Reads the files that StoreSeeds wrote, so it must run after it.
    std::vector<std::string> texts;
    for (const auto& file : fs::directory_iterator(documents))
        texts.push_back(ReadFile(file.path()));
    // A directory is listed in no fixed order; sorting by content keeps the pair numbers the same
    // from run to run.
    std::sort(texts.begin(), texts.end());
    const unsigned char layouts[] = {0x05, 0x01, 0x04, 0x09, 0x06, 0x35, 0x85, 0x45};
    int number = 0;
    // Takes at most six texts, each with its successor, under every layout. StoreSeeds' seven
    // documents give 6 x 8 = 48 files. The modulo wraps the last text to the first when there are
    // six or fewer.
    for (std::size_t i = 0; i < texts.size() && i < 6; ++i) {
        for (const unsigned char layout : layouts) {
            const std::string& other = texts[(i + 1) % texts.size()];
            const std::size_t total = texts[i].size() + other.size();
            // The first text's share of the bytes in 255ths, rounded down: 100 bytes beside 300
            // give 100 * 255 / 400 = 63. It always fits one byte, and two empty texts give 0
            // instead of a division by zero.
            const auto split =
                static_cast<unsigned char>(total ? texts[i].size() * 255 / total : 0);
            // The braces make a string of exactly these two characters, so a split of 0 is kept as
            // a byte.
            std::string seed{static_cast<char>(layout), static_cast<char>(split)};
            WriteFile(out / ("pair-" + std::to_string(++number)), seed + texts[i] + other);
        }
    }
}

// The shipped configuration and a few of its forms.
void ConfigurationSeeds(const fs::path& source, const fs::path& out) {
    WriteFile(out / "shipped.json", ReadFile(source / "config" / "fps-missions.json"));
    // Numbers are written as texts here because ConfigurationFuzz expects values of any other type
    // not to be kept; the next file holds such values.
    WriteFile(out / "numbers.json", R"({"net.timeoutSeconds": "30", "adnet.fillRate": "0.65"})");
    WriteFile(out / "not-text.json", R"({"packageId": 5, "versionText": ["1.0"]})");
    WriteFile(out / "empty.json", "{}");
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: FuzzSeeds SOURCE_FOLDER OUTPUT_FOLDER\n";
        return 2;
    }
    const fs::path source = argv[1];
    const fs::path out = argv[2];
    std::error_code error;
    // Emptying each folder first keeps seeds of an earlier run from staying behind, such as form
    // numbers that are no longer reached. The error_code forms report a problem instead of
    // throwing.
    for (const char* target :
         {"StoreFileFuzz", "StoreLoadFuzz", "ConfigurationFuzz", "VersionFileFuzz", "ScriptFuzz"}) {
        fs::remove_all(out / target, error);
        fs::create_directories(out / target, error);
        if (error) {
            std::cerr << "fuzz seeds: cannot make " << out / target << ": " << error.message()
                      << "\n";
            return 1;
        }
    }
    // The scratch folder lies beside the targets' folders, not inside one, because SavedDocument
    // deletes it for every document.
    StoreSeeds(out / "StoreFileFuzz", out / "store-scratch");
    WriteDictionary(out / "StoreFileFuzz.dict", {"format", "entries", "int", "float", "text"});
    StoreLoadSeeds(out / "StoreFileFuzz", out / "StoreLoadFuzz");
    WriteDictionary(out / "StoreLoadFuzz.dict", {"format", "entries", "int", "float", "text"});
    ConfigurationSeeds(source, out / "ConfigurationFuzz");
    VersionSeeds(source, out / "VersionFileFuzz");
    WriteDictionary(out / "VersionFileFuzz.dict", {"MPlatform", "platformname", "version"});
    ScriptSeeds(source, out / "ScriptFuzz", out / "ScriptFuzz.dict");
    // Reached even after failed reads or writes, so the output may be incomplete when this is 1.
    return failed ? 1 : 0;
}
