#include "engine/media/TextLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::TextLayout;
using ::testing::ElementsAreArray;

// Every character 10 wide, except '|' (which the font lacks) and the pair "AV", kerned by −3.
class FixedMetrics : public TextLayout::Metrics {
public:
    bool takesRoom(char32_t character) const override { return character != U'|'; }
    float advance(char32_t /*character*/) const override { return 10.0f; }
    float kerning(char32_t left, char32_t right) const override {
        return left == U'A' && right == U'V' ? -3.0f : 0.0f;
    }
};

std::string utf8Of(const TextLayout::Line& line) {
    std::string out;
    for (const TextLayout::Glyph& glyph : line.glyphs) {
        const char32_t c = glyph.character;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {  // the test's ideographs are all three bytes long
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

TEST(TextLayoutTest, BreaksAtLineFeedsAndWhereTheNextWordNoLongerFits) {
    const struct {
        const char* text;
        float wrapWidth;
        std::vector<std::string> lines;
        std::vector<float> widths;
    } cases[] = {
        {"", 0, {""}, {0}},
        {"a\n\nb\n", 0, {"a", "", "b", ""}, {10, 0, 10, 0}},
        {"a\r\nb", 0, {"a", "b"}, {10, 10}},
        {"hello world", 0, {"hello world"}, {110}},
        {"hello world", 110, {"hello world"}, {110}},  // exactly as wide as the limit
        {"hello world", 109, {"hello", "world"}, {50, 50}},
        {"a b c d", 30, {"a b", "c d"}, {30, 30}},
        {"ab   cd", 20, {"ab", "cd"}, {20, 20}},  // the spaces at a break are dropped
        {"  ab", 100, {"  ab"}, {40}},            // leading spaces of a text stay
        {"ab   ", 30, {"ab"}, {20}},              // trailing spaces that do not fit go
        {"ab ", 30, {"ab "}, {30}},
        {"abcdefgh", 30, {"abc", "def", "gh"}, {30, 30, 20}},
        {"x abcdefgh", 30, {"x", "abc", "def", "gh"}, {10, 30, 30, 20}},
        {"AV AV", 20, {"AV", "AV"}, {17, 17}},  // no kerning across a break
        {"AVAV", 30, {"AVA", "V"}, {27, 10}},
        {"a|b|c", 20, {"ab", "c"}, {20, 10}},  // '|' takes no room
        {"\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97",
         20,
         {"\xE4\xB8\xAD\xE6\x96\x87", "\xE5\xAD\x97"},
         {20, 10}},  // 中文字: ideographs break anywhere
        {"ab\xE4\xB8\xAD\xE6\x96\x87", 30, {"ab\xE4\xB8\xAD", "\xE6\x96\x87"}, {30, 10}},
        {"one two\nthree", 50, {"one", "two", "three"}, {30, 30, 50}},
    };
    const FixedMetrics metrics;
    // Laid afresh, and again over the layout of the case before (longer or shorter, with more
    // or fewer lines): nothing of the earlier text may stay.
    TextLayout relaid = TextLayout::lay("a long\nearlier text\nof\nfive\nlines", metrics, 0);
    for (const auto& c : cases) {
        relaid.relay(c.text, metrics, c.wrapWidth);
        for (const TextLayout& layout : {TextLayout::lay(c.text, metrics, c.wrapWidth), relaid}) {
            std::vector<std::string> lines;
            std::vector<float> widths;
            float widest = 0.0f;
            for (const TextLayout::Line& line : layout.lines()) {
                lines.push_back(utf8Of(line));
                widths.push_back(line.width);
                widest = std::max(widest, line.width);
            }
            EXPECT_THAT(lines, ElementsAreArray(c.lines)) << c.text << " / " << c.wrapWidth;
            EXPECT_THAT(widths, ElementsAreArray(c.widths)) << c.text << " / " << c.wrapWidth;
            EXPECT_EQ(layout.width(), widest) << c.text;
        }
    }
}

TEST(TextLayoutTest, PlacesEachGlyphAtThePenAfterKerning) {
    const TextLayout layout = TextLayout::lay("AVA", FixedMetrics(), 0.0f);
    ASSERT_EQ(layout.lines().size(), 1u);
    std::vector<float> xs;
    for (const TextLayout::Glyph& glyph : layout.lines()[0].glyphs) {
        xs.push_back(glyph.x);
    }
    EXPECT_THAT(xs, ElementsAreArray({0.0f, 7.0f, 17.0f}));
    EXPECT_EQ(layout.lines()[0].width, 27.0f);
}

}  // namespace
