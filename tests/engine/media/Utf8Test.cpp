/*
 * Checks that decodeUtf8 turns well-formed UTF-8 into code points and puts one U+FFFD in place of
 * each byte it cannot use, not one per broken sequence.
 */
#include "engine/media/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Test, DecodesWellFormedTextAndReplacesEveryBadByte) {
    // E4 B8 lacks its third byte, so it gives two marks. The last row passes its length, 3, since
    // a plain literal would end at the zero.
    const struct {
        const char* label;
        std::string text;
        std::u32string expected;
    } cases[] = {
        {"ascii", "Ab1", U"Ab1"},
        {"two to four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", U"\u00E9\u4E2D\U0001F600"},
        {"stray continuation", "a\x80z", U"a\uFFFDz"},
        {"truncated at the end", "a\xE4\xB8", U"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"embedded zero", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eng::decodeUtf8(c.text), c.expected) << c.label;
    }
}

}  // namespace
