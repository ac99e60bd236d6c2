// Font lookup, baking (stb_truetype's packer) and line layout. Latin-1 is baked: the game's
// texts are English with the odd accented letter.
#include "platform/render/Font.h"

#include "platform/engine/Log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace render {

namespace {

// 32 MiB. Load checks it before reading, so a wrong path to a huge file does not fill the memory.
constexpr std::uintmax_t kLargestFontFile = 32u << 20;

// The next code point, or U+FFFD for a byte that does not start a well-formed sequence.
char32_t NextCodepoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    // Needs i inside the text. Each path below moves i on by at least one byte, which is what ends
    // the loop in LayOut.
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        // The lead byte's high bits give the length and its low bits the top of the value: five
        // bits for two bytes, four for three, three for four.
        length = 2;
        value = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07u;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text uses up only its lead byte, and the bytes after it
    // are tried again on their own.
    if (i + length > text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (std::size_t k = 1; k < length; ++k) {
        // Skipping just the lead keeps the character that broke the sequence: C3 41 gives U+FFFD
        // and then "A".
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each following byte adds six bits. For C3 A9 the lead leaves 3, and 3 << 6 | 0x29 is
        // 0xE9, an e with an acute accent.
        value = (value << 6) | (byte(i + k) & 0x3Fu);
    }
    i += length;
    return value;
}

} // namespace

std::optional<std::filesystem::path> Font::FindSystemFont() {
    static const char* const kPlaces[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", // Debian, Ubuntu
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",          // Fedora
        "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf", // Arch
        "/usr/local/share/fonts/DejaVuSans.ttf",
    };
    for (const char* place : kPlaces) {
        // With an error code the check does not throw; a place that cannot be examined is passed
        // over like a missing one. The first match wins.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(place, ignored)) return std::filesystem::path(place);
    }
    return std::nullopt;
}

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size == 0 || size > kLargestFontFile) {
        engine::LogError("font '" + name + "' cannot be read" +
                         (error ? ": " + error.message() : std::string(" (size)")));
        return nullptr;
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
    // A file that failed to open is neither good nor at its end; empty data then takes the same
    // error path as a file that is not a font.
    if (!file.good() && !file.eof()) data.clear();
    // Keeps a pointer into data rather than a copy, so data must stay alive and unmoved until the
    // metrics are read at the end.
    stbtt_fontinfo info;
    const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
        engine::LogError("font '" + name + "' is not a font file this game can read");
        return nullptr;
    }

    // The constructor is private, which rules out make_unique.
    std::unique_ptr<Font> font(new Font());
    font->atlas_.assign(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight, 0);
    const struct {
        char32_t first;
        int count;
    } wanted[] = {{0x20, 0x7F - 0x20}, {0xA0, 0x100 - 0xA0}};
    // 95 + 96 glyphs, the sum of the two counts above. The ranges point into this vector, so it
    // must not grow once they are filled.
    std::vector<stbtt_packedchar> packed(0x5F + 0x60);
    stbtt_pack_range ranges[2] = {};
    std::size_t next = 0;
    for (std::size_t r = 0; r < 2; ++r) {
        ranges[r].font_size = kBakeSize;
        ranges[r].first_unicode_codepoint_in_range = static_cast<int>(wanted[r].first);
        ranges[r].num_chars = wanted[r].count;
        ranges[r].chardata_for_range = packed.data() + next;
        // The second range starts at glyph 95, so 0xE9 is found at 95 + (0xE9 - 0xA0) = 168.
        font->ranges_.push_back({wanted[r].first, static_cast<std::size_t>(wanted[r].count), next});
        next += static_cast<std::size_t>(wanted[r].count);
    }
    stbtt_pack_context pack;
    // The solid rows at the bottom stay out of the packer's reach.
    bool ok = stbtt_PackBegin(&pack, font->atlas_.data(), kAtlasWidth, kAtlasHeight - kSolidRows,
                              kAtlasWidth, 1, nullptr) != 0;
    if (ok) {
        // Fails if even one glyph finds no room, so a font is never returned with part of its
        // letters. PackEnd belongs to a successful PackBegin only.
        ok = stbtt_PackFontRanges(&pack, data.data(), offset, ranges, 2) != 0;
        stbtt_PackEnd(&pack);
    }
    if (!ok) {
        engine::LogError("font '" + name + "' does not fit its atlas");
        return nullptr;
    }
    std::fill(font->atlas_.end() - kAtlasWidth * kSolidRows, font->atlas_.end(), 0xFF);
    // Kept in packing order, because firstGlyph of each range counts in that order.
    for (const stbtt_packedchar& c : packed)
        font->glyphs_.push_back(
            {c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xoff2, c.yoff2, c.xadvance});

    // Dividing by the bake size gives metrics per unit of size. Ascent less descent then comes to
    // 1: with 1900 and -500 font units the scale is 1/2400.
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize) / kBakeSize;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    font->ascent_ = static_cast<float>(ascent) * scale;
    font->descent_ = static_cast<float>(descent) * scale;
    font->lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;
    return font;
}

engine::Vector2 Font::SolidTexel() const {
    // The middle of the first column, and the line between the second and third of the four solid
    // rows, so that even a filtered sample mixes solid texels only.
    return {0.5f / kAtlasWidth,
            (static_cast<float>(kAtlasHeight) - kSolidRows * 0.5f) / kAtlasHeight};
}

// Null outside the two baked ranges, U+FFFD included, which is how malformed bytes end up as "?"
// in LayOut.
const Font::Glyph* Font::Find(char32_t codepoint) const {
    for (const Range& range : ranges_)
        if (codepoint >= range.first && codepoint < range.first + range.count)
            return &glyphs_[range.firstGlyph + (codepoint - range.first)];
    return nullptr;
}

std::vector<Font::Quad> Font::LayOut(std::string_view utf8, float size, float& width) const {
    std::vector<Quad> quads;
    const float k = size / kBakeSize;
    float pen = 0.0f;
    // NextCodepoint moves i. A line break has no glyph and would be drawn as "?", so text is split
    // into lines before it comes here.
    for (std::size_t i = 0; i < utf8.size();) {
        const Glyph* glyph = Find(NextCodepoint(utf8, i));
        if (!glyph) glyph = Find(U'?');
        // Baked offsets run downwards and quads upwards, hence the swapped signs: offsets -48 and
        // 0 at size 32 (k = 0.5) give y from 0 to 24.
        if (glyph->x1 > glyph->x0) // a space has no picture, only an advance
            quads.push_back({pen + glyph->xOffset * k, -glyph->yOffset2 * k,
                             pen + glyph->xOffset2 * k, -glyph->yOffset * k,
                             static_cast<float>(glyph->x0) / kAtlasWidth,
                             static_cast<float>(glyph->y0) / kAtlasHeight,
                             static_cast<float>(glyph->x1) / kAtlasWidth,
                             static_cast<float>(glyph->y1) / kAtlasHeight});
        pen += glyph->advance * k;
    }
    // The sum of the advances, so spaces at the end count although they have no quad.
    width = pen;
    return quads;
}

float Font::FitSize(std::string_view utf8, float size, float width, float height) const {
    if (size <= 0) return 0;
    float widest = 0;
    int lines = 0;
    // The count goes up only when another line follows, so it ends as the number of line breaks;
    // the number of lines is one more, and an empty text is one line.
    for (std::string_view rest = utf8;; ++lines) {
        const std::size_t end = rest.find('\n');
        float w = 0;
        LayOut(rest.substr(0, end), size, w);
        widest = std::max(widest, w);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    float fit = size;
    if (widest > width) fit = std::min(fit, size * std::max(width, 0.0f) / widest);
    const float tall = LineHeight(size) * static_cast<float>(lines + 1);
    if (tall > height) fit = std::min(fit, size * std::max(height, 0.0f) / tall);
    return fit;
}

} // namespace render
