/*
 * Checks the removal of whitespace and comments, and the mapping from an offset in the stripped
 * text back to the input. Tables pair each input with its expected result, and every case goes
 * through stripped() or OffsetBeforeRemoval. Failed expectations don't stop a loop, so one run
 * reports all failing cases.
 */
#include "foundation/RemoveWhitespace.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string stripped(const std::string& in) {
    // Starts non-empty so that a call that appended to the output, or left it alone for empty
    // input, would fail.
    std::string out = "left over";
    LL::RemoveWhitespace(in, out);
    return out;
}

TEST(RemoveWhitespaceTest, DropsWhitespaceAndCommentsOutsideStrings) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Block comments nest: in the "outer" case the first closer ends only the inner comment, and
    // just the 5 after the second one survives.
    const Case cases[] = {
        {"", ""},
        {" \t\n\f\r", ""},
        {"[1, 2]", "[1,2]"},
        {"1 2", "12"},
        {"\"a b\tc\"", "\"a b\tc\""},
        {"a // rest of line\nb", "ab"},
        {"a // no line feed at the end", "a"},
        {"a /* b */ c", "ac"},
        {"/* outer /* inner */ still comment */ 5", "5"},
        {"\"// not a comment /* either */\"", "\"// not a comment /* either */\""},
        {"\"an \\\" escaped quote keeps the string open \"x",
         "\"an \\\" escaped quote keeps the string open \"x"},
        {"/* unterminated comment", ""},
        {"\"unterminated string  ", "\"unterminated string  "},
        {"\v", "\v"},  // only the five listed whitespace bytes are dropped
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stripped(c.in), c.out) << c.in;
    }
}

// Each of these once left the scanner in the wrong state and dropped or kept the rest of the
// document.
TEST(RemoveWhitespaceTest, CommentsAndStringsEndWhereTheyEnd) {
    struct Case {
        const char* why;
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"a string ending in an escaped backslash", "[\"C:\\\\\", 1 ]", "[\"C:\\\\\",1]"},
        {"a quote inside a line comment", "// say \"hi\n[ 1 ]", "[1]"},
        {"a quote inside a block comment", "/* 5\" */ [ 1 ]", "[1]"},
        {"a block opener inside a line comment", "// see /*\n[ 1 ]", "[1]"},
        {"a line comment inside a block comment", "/* a // b */ c", "c"},
        {"a closer without an opener", "a */ b /* c */ d", "abd"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stripped(c.in), c.out) << c.why;
    }
}

// Each kept byte is found where it stood, whatever was removed before it.
TEST(RemoveWhitespaceTest, OffsetBeforeRemovalFindsTheKeptByte) {
    struct Case {
        std::string in;
        std::size_t strippedOffset;
        std::size_t offset;
    };
    // In the spaced object, the colon is byte 4 of the stripped {"a":1} and byte 9 of the input.
    // An offset at or past the stripped end maps to the input's length, as 2 and 99 both give 3
    // for "{ }".
    const Case cases[] = {
        {"{\"a\":1}", 0, 0},
        {"{\"a\":1}", 6, 6},
        {"  {\n\t\"a\" : 1 }", 0, 2},
        {"  {\n\t\"a\" : 1 }", 4, 9},
        {"  {\n\t\"a\" : 1 }", 5, 11},
        {"/* x /* y */ z */[// c\n1]", 1, 23},
        {"\"a b\\\" c\" x", 4, 4},
        {"\"a b\\\" c\" x", 9, 10},
        {"{ }", 2, 3},
        {"{ }", 99, 3},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LL::OffsetBeforeRemoval(c.in, c.strippedOffset), c.offset)
            << c.in << " at " << c.strippedOffset;
        const std::string out = stripped(c.in);
        // Offsets at or past the stripped end have no kept byte to compare, and indexing with them
        // would run out of range.
        if (c.strippedOffset < out.size()) {
            EXPECT_EQ(c.in[c.offset], out[c.strippedOffset]) << c.in;
        }
    }
}

}  // namespace
