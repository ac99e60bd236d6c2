// The UI's typeface: found on the system, baked, and laying out lines; a missing or broken file
// gives no font and a clear log line, never a crash.
#include "tests/support/LogCapture.h"

#include "platform/render/Font.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace {

using render::Font;

// Lays out text with the system's DejaVu Sans and checks the quads and the line width that come
// back. SetUp finds and loads the font for each test that uses this fixture, and skips the test
// where the font is not installed. The load failures are tested apart from the fixture, so they
// run without the font.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto path = Font::FindSystemFont();
        // The skip returns from SetUp and keeps the test body from running, so no test goes on to
        // use a null font.
        if (!path) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
        font = Font::Load(*path);
        ASSERT_NE(font, nullptr);
    }
    float Width(std::string_view text, float size = 24) {
        float width = 0;
        // LayOut hands the line's width back through its last argument; the quads are dropped
        // here.
        font->LayOut(text, size, width);
        return width;
    }
    std::unique_ptr<Font> font;
};

TEST_F(FontTest, ALineIsLaidOutLeftToRightAndScalesWithItsSize) {
    float width = 0;
    const std::vector<Font::Quad> quads = font->LayOut("Killed : 0/4", 24, width);
    // Six letters, the colon and the three characters of 0/4 make ten; the two spaces only move
    // the pen.
    EXPECT_EQ(quads.size(), 10u) << "one quad a letter, none for the spaces";
    for (std::size_t i = 1; i < quads.size(); ++i)
        EXPECT_GT(quads[i].x0, quads[i - 1].x0);
    EXPECT_GT(width, quads.back().x0);
    EXPECT_NEAR(Width("Killed : 0/4", 48), 2 * width, 0.01f);
    EXPECT_EQ(Width(""), 0.0f);
    // Capitals stand on the baseline (y up) and reach well over half the size, below the ascent.
    const std::vector<Font::Quad> capital = font->LayOut("H", 100, width);
    ASSERT_EQ(capital.size(), 1u);
    EXPECT_NEAR(capital[0].y0, 0.0f, 2.0f);
    EXPECT_GT(capital[0].y1, 50.0f);
    EXPECT_GT(font->Ascent(100), capital[0].y1);
    EXPECT_LT(font->Descent(100), 0.0f);
}

TEST_F(FontTest, CharactersWithoutAGlyphAndBrokenUtf8AreDrawnAsQuestionMarks) {
    const float question = Width("?");
    const struct {
        const char* why;
        std::string text;
        float width;
    } cases[] = {
        {"an accented letter has its own glyph", "\xC3\xA9", Width("e")}, // é, close to e
        {"a character outside Latin-1", "\xE2\x82\xAC", question},        // the euro sign
        {"a stray continuation byte", "\x80", question},
        {"a sequence cut short", "\xE2\x82", 2 * question},
        {"an emoji", "\xF0\x9F\x98\x80", question},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A whole sequence counts as one character whatever its byte count, so the four-byte emoji
        // gives one question mark, while the two bytes of the cut one give two. The 15% margin
        // lets é differ a little from e, yet still tells one mark from two.
        EXPECT_NEAR(Width(c.text), c.width, c.width * 0.15f);
    }
}

TEST(FontLoadTest, AMissingOrBrokenFontFileGivesNoFontAndALogLine) {
    testing_support::LogCapture log;
    const std::string broken = "/tmp/fps-render-broken-font-" + std::to_string(::getpid());
    // The unnamed stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(broken) << "not a font at all";
    const struct {
        std::string path;
        const char* logged;
    } cases[] = {
        {"/nonexistent/DejaVuSans.ttf", "font '/nonexistent/DejaVuSans.ttf' cannot be read"},
        {broken, "is not a font file this game can read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Font::Load(c.path), nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.logged), 1u);
    }
    std::remove(broken.c_str());
}

} // namespace
