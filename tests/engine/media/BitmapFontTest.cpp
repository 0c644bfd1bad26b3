/*
 * These tests feed a small text font description to BitmapFont and check what it hands back:
 * header fields, page files, glyphs, kerning and measured text. The good font is one constant
 * string, and the broken ones are made by editing a copy of it, so line numbers and widths in the
 * expectations follow from that string. Each test gets a fresh fixture whose warning capture shows
 * whether the parser stayed quiet or complained exactly once. A font that cannot be read is
 * expected back as an empty object rather than as null.
 */
#include "engine/media/BitmapFont.h"

#include "tests/common/TemporaryDirectory.h"
#include "tests/engine/support/WarningCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using eng::BitmapFont;
using eng::test::WarningCapture;
using Bytes = std::vector<unsigned char>;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Copies by iterator range, so embedded zero bytes, as in the binary font case, are kept.
Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Advances: A 20, V 18, B 21, space 9, é 17 (on the second page). Kerning A→V −3, V→A −2.
const std::string kFont =
    "info face=\"Khand Test\" size=-48 bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 "
    "smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=56 base=44 scaleW=256 scaleH=128 pages=2 packed=0\n"
    "page id=0 file=\"khand test_0.png\"\n"
    "page id=1 file=\"khand test_1.png\"\n"
    "chars count=5\n"
    "char id=32   x=0    y=0    width=0    height=0    xoffset=0    yoffset=44   xadvance=9    "
    "page=0  chnl=15\n"
    "char id=65   x=1    y=2    width=19   height=33   xoffset=-1   yoffset=11   xadvance=20   "
    "page=0  chnl=15\n"
    "char id=86   x=21   y=2    width=18   height=33   xoffset=0    yoffset=11   xadvance=18   "
    "page=0  chnl=15\n"
    "char id=66   x=40   y=2    width=18   height=33   xoffset=2    yoffset=11   xadvance=21   "
    "page=0  chnl=15\n"
    "char id=233  x=0    y=0    width=15   height=40   xoffset=1    yoffset=4    xadvance=17   "
    "page=1  chnl=15\n"
    "kernings count=2\n"
    "kerning first=65  second=86  amount=-3\n"
    "kerning first=86  second=65  amount=-2\n";

// Turns each \n into \r\n, so the same font can be parsed with both kinds of line ending. The
// input must not hold \r\n already, or the \r would be doubled.
std::string withCrLf(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (c == '\n') {
            result += '\r';
        }
        result += c;
    }
    return result;
}

// The tests hold raw font pointers and never delete them. The shared pool is drained after each
// test, so no font pointer may be kept beyond the test that made it.
class BitmapFontTest : public ::testing::Test {
protected:
    void TearDown() override { eng::AutoreleasePool::shared().drain(); }

    // Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function
    // that returns one. A null font is recorded as a failure here and still handed to the caller.
    BitmapFont* parse(const std::string& text, const std::string& name = "khand.fnt") {
        BitmapFont* font = BitmapFont::createWithData(bytesOf(text), name);
        EXPECT_NE(font, nullptr);
        return font;
    }

    WarningCapture warnings;
};

// Runs every check on the \n and the \r\n form of the font. A \r left on a line would show up in
// its last value or in a warning, and the final check covers the warnings of both rounds.
TEST_F(BitmapFontTest, ReadsHeaderPagesGlyphsAndKerning) {
    for (const std::string& text : {kFont, withCrLf(kFont)}) {
        BitmapFont* font = parse(text);
        ASSERT_FALSE(font->isEmpty());
        EXPECT_EQ(font->getFace(), "Khand Test");
        EXPECT_EQ(font->getSize(), -48);
        EXPECT_EQ(font->getLineHeight(), 56);
        EXPECT_EQ(font->getBase(), 44);
        EXPECT_EQ(font->getScaleW(), 256);
        EXPECT_EQ(font->getScaleH(), 128);
        EXPECT_THAT(font->getPageFiles(), ElementsAre("khand test_0.png", "khand test_1.png"));

        const eng::BitmapGlyph* a = font->findGlyph(U'A');
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->x, 1);
        EXPECT_EQ(a->y, 2);
        EXPECT_EQ(a->width, 19);
        EXPECT_EQ(a->height, 33);
        EXPECT_EQ(a->xOffset, -1);
        EXPECT_EQ(a->yOffset, 11);
        EXPECT_EQ(a->xAdvance, 20);
        // U+00E9 is 233 in decimal, the one glyph that kFont puts on the second page.
        EXPECT_EQ(font->findGlyph(U'\u00E9')->page, 1);
        EXPECT_EQ(font->findGlyph(U'Z'), nullptr);
        EXPECT_EQ(font->getKerning(U'A', U'V'), -3);
        EXPECT_EQ(font->getKerning(U'V', U'A'), -2);
        // Both glyphs exist but no kerning line pairs them, so the answer is 0. The two checks
        // above show that a pair depends on its order.
        EXPECT_EQ(font->getKerning(U'A', U'B'), 0);
    }
    EXPECT_TRUE(warnings.lines().empty());
}

// Each case lists the expected width of every line, and the overall width and height are derived
// from that list. "AVA" gives 20 + 18 - 3 + 20 - 2 = 53. An empty text still counts as one line of
// width 0, and a trailing newline opens another empty line, so "AV\n" is 112 high. The \r of a
// \r\n adds no width. In "AZV" the pair A and V is still kerned across the missing glyph. The
// literals are split after \xA9 and \xFF because the following A or B would otherwise be read as
// another hex digit.
TEST_F(BitmapFontTest, MeasuresAdvancesKerningAndLines) {
    BitmapFont* font = parse(kFont);
    const struct {
        const char* text;
        std::vector<float> lineWidths;
    } cases[] = {
        {"", {0}},
        {"A", {20}},
        {"AV", {20 + 18 - 3}},
        {"AVA", {20 + 18 - 3 + 20 - 2}},
        {"A B", {20 + 9 + 21}},
        {"A\nBB", {20, 42}},
        {"A\r\nB", {20, 21}},
        {"AV\n", {35, 0}},
        {"\xC3\xA9"
         "A",
         {17 + 20}},             // é in UTF-8
        {"AZV", {20 + 18 - 3}},  // the missing Z takes no room
        {"A\xFF"
         "B",
         {20 + 21}},  // a byte that is not UTF-8
    };
    for (const auto& c : cases) {
        const eng::TextMetrics metrics = font->measure(c.text);
        // Exact comparison of floats works here because all advances and kernings are small whole
        // numbers, which float holds without rounding.
        EXPECT_EQ(metrics.lineWidths, c.lineWidths) << c.text;
        float widest = 0;
        for (float w : c.lineWidths) {
            widest = std::max(widest, w);
        }
        EXPECT_EQ(metrics.width, widest) << c.text;
        EXPECT_EQ(metrics.lineHeight, 56.0f);
        EXPECT_EQ(metrics.height, 56.0f * static_cast<float>(c.lineWidths.size())) << c.text;
    }
}

TEST_F(BitmapFontTest, MalformedFontsAreEmptyWithOneWarning) {
    auto replaced = [](const std::string& from, const std::string& to, std::string text = kFont) {
        // Only the first match is replaced, so "xadvance=18" hits the line of V. If the searched
        // text is absent, find gives npos and replace throws std::out_of_range, so a case that no
        // longer fits kFont cannot pass unnoticed.
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Ends the text before the fifth character line, which leaves four glyphs where the chars line
    // promises five.
    const std::string cut = kFont.substr(0, kFont.find("char id=233"));
    // In the binary case the explicit length of 8 is needed, since building the string from the
    // bare literal would stop at the first zero byte. The kerning count of 15 is just above the 14
    // lines the parser counts, which are the 13 written lines and the empty rest after the last
    // newline.
    const struct {
        const char* label;
        std::string text;
        const char* detail;
    } cases[] = {
        {"empty", "", "common"},
        {"no common line", replaced("common lineHeight=56", "uncommon lineHeight=56"), "common"},
        {"zero line height", replaced("lineHeight=56", "lineHeight=0"), "line 2"},
        {"word for a number", replaced("xadvance=18", "xadvance=wide"), "line 8"},
        {"char without advance", replaced("xadvance=18", ""), "xadvance"},
        {"glyph on a missing page",
         replaced("page id=1 file=\"khand test_1.png\"\n", "", replaced("pages=2", "pages=1")),
         "line 9"},
        {"page beyond the count", replaced("page id=1", "page id=2"), "line 4"},
        {"truncated file", cut, "announces 5 characters"},
        {"missing kerning", replaced("kerning first=86  second=65  amount=-2\n", ""), "kerning"},
        {"open quote", replaced("file=\"khand test_1.png\"", "file=\"khand"), "quote"},
        {"key without value", replaced("packed=0", "packed"), "packed"},
        {"binary font", std::string("BMF\x03\x01\x00\x00\x00", 8), "binary"},
        {"xml font", "<?xml version=\"1.0\"?>\n<font/>\n", "XML"},
        // Counts beyond the lines of the file are refused before any room is made for them.
        {"pages beyond the file", replaced("pages=2", "pages=100000000"),
         "announces pages 100000000 but the file has only 14 lines"},
        {"characters beyond the file", replaced("chars count=5", "chars count=2000000000"),
         "line 5: chars announces count 2000000000"},
        {"kernings beyond the file", replaced("kernings count=2", "kernings count=15"),
         "line 11: kernings announces count 15"},
        {"negative count", replaced("chars count=5", "chars count=-5"), "line 5"},
    };
    for (const auto& c : cases) {
        // Warnings pile up in the fixture, so they are cleared for each case to make the count of
        // one below meaningful.
        warnings.clear();
        const std::string name = std::string(c.label) + ".fnt";
        BitmapFont* font = parse(c.text, name);
        ASSERT_NE(font, nullptr) << c.label;
        EXPECT_TRUE(font->isEmpty()) << c.label;
        // Values read before the error must not survive. The truncated font has a valid common
        // line with height 56, yet the height must be 0 afterwards.
        EXPECT_EQ(font->getLineHeight(), 0) << c.label;
        EXPECT_TRUE(font->getPageFiles().empty()) << c.label;
        EXPECT_EQ(font->measure("AV").width, 0.0f) << c.label;
        ASSERT_EQ(warnings.lines().size(), 1u) << c.label;
        EXPECT_THAT(warnings.lines()[0], HasSubstr(name)) << c.label;
        EXPECT_THAT(warnings.lines()[0], HasSubstr(c.detail)) << c.label;
    }
}

TEST_F(BitmapFontTest, ReadsFromAFileAndWarnsAboutAMissingOne) {
    test_common::TemporaryDirectory directory;
    const std::string path = directory.file("Khand_bolo3.fnt");
    // The stream is a temporary that is flushed and closed at the end of this statement, so the
    // whole font is on disk before it is read.
    std::ofstream(path, std::ios::binary) << kFont;
    BitmapFont* font = BitmapFont::create(path);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->measure("AV").width, 35.0f);
    EXPECT_EQ(font->getFileName(), path);
    EXPECT_TRUE(warnings.lines().empty());

    BitmapFont* missing = BitmapFont::create(directory.file("absent.fnt"));
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->isEmpty());
    ASSERT_EQ(warnings.lines().size(), 1u);
    EXPECT_THAT(warnings.lines()[0], HasSubstr("absent.fnt"));
}

}  // namespace
