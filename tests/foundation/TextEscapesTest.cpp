/*
 * Checks escaping for quoted text in both directions: the lookups for single characters and the
 * whole-string functions of Value. The lookups are held against one table, where an empty result
 * means there is no escape, and the last test sends all 256 byte values through escaping and back.
 */
#include "foundation/TextEscapes.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/Value.h"

namespace {

struct Escape {
    char character;
    const char* sequence;
};

constexpr Escape kTable[] = {
    {'\\', "\\\\"}, {'/', "\\/"},  {'"', "\\\""}, {'\n', "\\n"},
    {'\t', "\\t"},  {'\b', "\\b"}, {'\f', "\\f"}, {'\r', "\\r"},
};

TEST(TextEscapesTest, EightCharactersHaveAnEscape) {
    for (const Escape& escape : kTable) {
        EXPECT_EQ(LL::getEscaped(escape.character), escape.sequence);
        EXPECT_EQ(LL::getUnescaped(escape.sequence[0], escape.sequence[1]),
                  std::string(1, escape.character));
    }
    int escaped = 0;
    // Covers negative char values too, since bytes from 0x80 up are negative where char is signed.
    // The count then proves that nothing outside the table gets an escape.
    for (int c = -128; c < 128; ++c) {
        escaped += LL::getEscaped(static_cast<char>(c)).empty() ? 0 : 1;
    }
    EXPECT_EQ(escaped, 8);
}

TEST(TextEscapesTest, OtherPairsAreNoEscape) {
    const char* pairs[] = {"\\q", "\\u", "\\0", "\\'", "n\\", "ab", "\\ "};
    for (const char* pair : pairs) {
        EXPECT_EQ(LL::getUnescaped(pair[0], pair[1]), "") << pair;
    }
}

TEST(TextEscapesTest, EscapeStringReplacesOnlyTheTable) {
    EXPECT_EQ(LL::Value::EscapeString("a/b\"c\\d\ne\tf\bg\fh\ri'\x01\xff"),
              "a\\/b\\\"c\\\\d\\ne\\tf\\bg\\fh\\ri'\x01\xff");
    EXPECT_EQ(LL::Value::EscapeString(""), "");
}

TEST(TextEscapesTest, UnescapeStringKeepsUnknownSequences) {
    struct Case {
        const char* escaped;
        const char* plain;
    };
    const Case cases[] = {
        {"\\q", "\\q"},      {"\\u0041", "\\u0041"}, {"trailing\\", "trailing\\"},
        {"\\\\n", "\\n"},  // the pair is consumed whole, so the n stays a letter
        {"\\\\\\n", "\\\n"}, {"a\\/b", "a/b"},       {"\\b\\f\\r\\t\\n\\\"", "\b\f\r\t\n\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LL::Value::UnescapeString(c.escaped), c.plain) << c.escaped;
    }
}

TEST(TextEscapesTest, UnescapeUndoesEscapeForEveryByte) {
    std::string every;
    for (int c = 0; c < 256; ++c) {
        every += static_cast<char>(c);
    }
    // Three backslashes escape to six. Unescaping must take them in pairs from the left and end
    // exactly at the last one.
    every += "\\\\\\";
    EXPECT_EQ(LL::Value::UnescapeString(LL::Value::EscapeString(every)), every);
}

}  // namespace
