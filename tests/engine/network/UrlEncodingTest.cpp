/*
 * Feeds percentEncodePathSegment a table of strings and compares each result with the exact text
 * expected.
 */
#include "engine/network/UrlEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UrlEncodingTest, OnlyUnreservedLettersDigitsAndMarksStayAsTheyAre) {
    const struct {
        // A std::string with an explicit length, since a plain C string would end at the NUL
        // inside the five-byte case.
        std::string text;
        const char* encoded;
    } cases[] = {
        {"1000123456789", "1000123456789"},
        {"Az09-_~", "Az09-_~"},
        {"", ""},
        {"a/b", "a%2Fb"},
        {"..", "%2E%2E"},
        {"x?width=1&y#z", "x%3Fwidth%3D1%26y%23z"},
        {"50% off", "50%25%20off"},
        {std::string("n\0l\r\n", 5), "n%00l%0D%0A"},
        {"\xc3\xa9\xff", "%C3%A9%FF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eng::percentEncodePathSegment(c.text), c.encoded) << c.text;
    }
}

}  // namespace
