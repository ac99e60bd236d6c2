// A record is a header line "<L|W|D> <frame> <scene bytes> <document bytes>" and then the scene
// name and the document, so a kill in the middle of a record leaves a tail that is plainly short.
#include "tests/crash/SaveReport.h"

#include <charconv>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace {

// Encode indexes this text by the Kind's number and TakeWhole casts the found position back to a
// Kind, so the letters and the enum's order must change together.
constexpr std::string_view kLetters = "LWD"; // by Kind

// Takes one number and the spaces before it off the front of `text`. False on no digits, a
// negative number or one too large for long long.
bool ReadNumber(std::string_view& text, long long& out) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc() || out < 0) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

} // namespace

std::string SaveReport::Encode() const {
    std::string record = {kLetters[static_cast<std::size_t>(kind)], ' '};
    record += std::to_string(frame) + " " + std::to_string(scene.size()) + " " +
              std::to_string(document.size()) + "\n";
    record += scene;
    record += document;
    return record;
}

std::vector<SaveReport> SaveReport::TakeWhole(std::string& bytes) {
    std::vector<SaveReport> whole;
    std::size_t at = 0;
    for (;;) {
        // Without a line break the header may still be arriving, so its bytes stay for the next
        // call.
        const std::size_t lineEnd = bytes.find('\n', at);
        if (lineEnd == std::string::npos) break;
        std::string_view header(bytes.data() + at, lineEnd - at);
        SaveReport report;
        long long sceneBytes = 0;
        long long documentBytes = 0;
        const std::size_t letter = header.empty() ? kLetters.npos : kLetters.find(header[0]);
        if (letter == kLetters.npos || header.size() < 2 || header[1] != ' ')
            throw std::runtime_error("not a save report: " + std::string(header));
        report.kind = static_cast<Kind>(letter);
        header.remove_prefix(2);
        if (!ReadNumber(header, report.frame) || !ReadNumber(header, sceneBytes) ||
            !ReadNumber(header, documentBytes) || !header.empty())
            throw std::runtime_error("bad save report header");
        const std::size_t body = lineEnd + 1;
        const auto sceneSize = static_cast<std::size_t>(sceneBytes);
        const auto documentSize = static_cast<std::size_t>(documentBytes);
        // `body` is at most bytes.size(), so the subtraction cannot wrap. Breaking here leaves
        // `at` on this record's header.
        if (bytes.size() - body < sceneSize + documentSize) break;
        report.scene = bytes.substr(body, sceneSize);
        report.document = bytes.substr(body + sceneSize, documentSize);
        whole.push_back(std::move(report));
        // "W 123 8 17\n" is 11 bytes, so with its 25 body bytes the next record starts 36 further
        // on.
        at = body + sceneSize + documentSize;
    }
    // Erasing only at the end means a throw above leaves `bytes` as it was.
    bytes.erase(0, at);
    return whole;
}
