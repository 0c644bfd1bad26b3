#include "shell/TextFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Bolo {
namespace {

struct FormatCase {
    const char* pattern;
    std::vector<std::string> arguments;
    const char* expected;
};

class TextFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TextFormatTest, FillsTheConversionsInOrder) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatText(c.pattern, c.arguments), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, TextFormatTest,
    ::testing::Values(FormatCase{"%s %i: %s", {"Rank", "3", "Froglet"}, "Rank 3: Froglet"},
                      FormatCase{"%i/%i", {"120", "300"}, "120/300"},
                      FormatCase{"Best: %lli and %li", {"9", "8"}, "Best: 9 and 8"},
                      // A translation with the wrong letter still takes the argument.
                      FormatCase{"Levels: %s", {"12"}, "Levels: 12"},
                      // More conversions than arguments: the missing ones are left out.
                      FormatCase{"%i of %i", {"1"}, "1 of "},
                      // Unknown conversions and a lone '%' stand as written; %% is one '%'.
                      FormatCase{"100%% %x %", {"1"}, "100% %x %"},
                      FormatCase{"%n%s", {"a"}, "%na"}));

}  // namespace
}  // namespace Bolo
