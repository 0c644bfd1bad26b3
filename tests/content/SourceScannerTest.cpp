/*
 * Gives the source scanner small pieces of C++ text and checks which quoted names it reports, of
 * what kind and on which line. Comparing full lists for each kind catches extra names as well as
 * missing ones.
 */
#include "tools/checker/SourceScanner.h"

#include <gtest/gtest.h>

namespace {

using checker::CodeName;
using checker::scanSource;

std::vector<std::string> texts(const std::vector<CodeName>& names, CodeName::Kind kind) {
    std::vector<std::string> out;
    for (const auto& name : names) {
        if (name.kind == kind) {
            out.push_back(name.text);
        }
    }
    return out;
}

// A bare ".png" is no file name, and neither the quote in '"' nor the separator in 1'000 may open
// a literal. The name after the raw string shows that scanning resumes behind it.
TEST(SourceScanner, FindsNamesKeysAndSoundsOutsideComments) {
    const auto names = scanSource(
        "// \"commented.png\"\n"
        "/* \"block.gaf\"\n \"more.ogg\" */\n"
        "auto s = Sprite::createWithSpriteFrameName(\"gem_icon.png\");\n"
        "auto t = lm->localizedString( \"out of time\" );\n"
        "audio->playEffect(\"universal_tap_1\");\n"
        "if (path.ends_with(\".png\")) {}\n"
        "char q = '\"'; auto n = 1'000; auto f = \"fonts/Arial Narrow Bold.ttf\";\n"
        "auto raw = R\"x(\"inside.png\")x\"; auto after = \"after.plist\";\n",
        "x.cpp");
    EXPECT_EQ(
        texts(names, CodeName::Kind::File),
        (std::vector<std::string>{"gem_icon.png", "fonts/Arial Narrow Bold.ttf", "after.plist"}));
    EXPECT_EQ(texts(names, CodeName::Kind::Key), std::vector<std::string>{"out of time"});
    EXPECT_EQ(texts(names, CodeName::Kind::Sound), std::vector<std::string>{"universal_tap_1"});
}

TEST(SourceScanner, CountsLinesAcrossCommentsAndRawStrings) {
    const auto names = scanSource("/*\n\n*/ auto r = R\"(\n)\";\n\"late.gaf\"", "y.cpp");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].line, 5);
    EXPECT_EQ(names[0].file, "y.cpp");
}

}  // namespace
