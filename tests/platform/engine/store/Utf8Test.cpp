// Well-formed UTF-8: text from outside made safe to log passes untouched, each byte of anything
// else becomes one U+FFFD; and the store's check says valid exactly where nothing is replaced.
#include "platform/engine/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(Utf8, OnlyBytesOutsideWellFormedSequencesAreReplacedAndOnlyTextWithoutThemIsValid) {
    const std::string r = "\xEF\xBF\xBD";
    const struct {
        const char* name;
        std::string bytes, text;
    } cases[] = {
        {"plain", "{\"version\":1.2}", "{\"version\":1.2}"},
        {"empty", "", ""},
        {"NUL kept", "a\0b"s, "a\0b"s},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAE",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAE"},
        {"the last code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"a stray byte",
         "a\xFF"
         "b",
         "a" + r + "b"},
        {"a lone continuation", "\x80", r},
        {"overlong two bytes", "\xC0\xAF", r + r},
        {"overlong three bytes", "\xE0\x80\xAF", r + r + r},
        {"a surrogate", "\xED\xA0\x80", r + r + r},
        {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"cut short at the end", "ok\xE2\x82", "ok" + r + r},
        {"cut short before ASCII",
         "\xE2\x82"
         "a",
         r + r + "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::ReplaceInvalidUtf8(c.bytes), c.text);
        EXPECT_EQ(engine::IsUtf8(c.bytes), c.bytes == c.text);
    }
}

} // namespace
