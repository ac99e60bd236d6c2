// The UI's typeface: DejaVu Sans found on the system (never shipped with the game), baked once
// into a grey atlas with stb_truetype, and lines of text laid out as glyph quads in canvas
// units. Knows no GPU: the UI renderer uploads the atlas.
#pragma once

#include "platform/engine/Widget.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace render {

class Font {
public:
    struct Quad {
        float x0, y0, x1, y1; // canvas units from the pen on the baseline, y up
        float u0, v0, u1, v1; // atlas coordinates of the glyph's (x0, y1) and (x1, y0) corners
    };

    // DejaVu Sans in the places systems keep it; none when it is not installed.
    static std::optional<std::filesystem::path> FindSystemFont();
    // Reads and bakes a font; null, with a log line, when the file is missing or not a font.
    static std::unique_ptr<Font> Load(const std::filesystem::path& path);

    int AtlasWidth() const { return kAtlasWidth; }
    int AtlasHeight() const { return kAtlasHeight; }
    // One byte of coverage per texel, top row first. Its last rows are solid, for plain fills.
    const std::vector<std::uint8_t>& Atlas() const { return atlas_; }
    engine::Vector2 SolidTexel() const;

    // The quads of one line at `size` canvas units (the font's pixel height), pen from 0.
    // Characters without a baked glyph, and bytes that are not UTF-8, are drawn as "?".
    std::vector<Quad> LayOut(std::string_view utf8, float size, float& width) const;
    float Ascent(float size) const { return ascent_ * size; }
    float Descent(float size) const { return descent_ * size; } // negative: below the baseline
    float LineHeight(float size) const { return lineHeight_ * size; }
    // The size, at most `size`, at which every line of `utf8` fits `width` x `height` canvas
    // units: a text too long for its rectangle shrinks rather than spill over its edges.
    float FitSize(std::string_view utf8, float size, float width, float height) const;

private:
    static constexpr int kAtlasWidth = 1024;
    static constexpr int kAtlasHeight = 1024;
    static constexpr int kSolidRows = 4;
    static constexpr float kBakeSize = 64.0f;
    struct Glyph {
        std::uint16_t x0, y0, x1, y1; // atlas texels
        float xOffset, yOffset;       // baked pixels, y down
        float xOffset2, yOffset2;
        float advance;
    };
    struct Range {
        char32_t first;
        std::size_t count;
        std::size_t firstGlyph;
    };

    Font() = default;
    const Glyph* Find(char32_t codepoint) const;

    std::vector<std::uint8_t> atlas_;
    std::vector<Glyph> glyphs_;
    std::vector<Range> ranges_;
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0; // per unit of size
};

} // namespace render
