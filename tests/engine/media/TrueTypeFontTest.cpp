/*
 * Checks font metrics, text measuring, fallback faces and glyph bitmaps against two real font
 * files whose paths are fixed when the tests are built. Text is measured at 2048 pixels per em,
 * where design units can be compared directly, and other sizes are checked by scaling the same
 * numbers. The fallback list and the face cache are shared by the fonts, so the fixture resets
 * both after each test.
 */
#include "engine/media/TrueTypeFont.h"

#include "engine/media/FontFace.h"
#include "tests/common/TemporaryDirectory.h"
#include "tests/engine/support/WarningCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

using eng::TrueTypeFont;
using eng::test::WarningCapture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string kNarrowBold = BOLO_TEST_FONT_NARROW_BOLD;
const std::string kCjk = BOLO_TEST_FONT_CJK;

// Design metrics of Liberation Sans Narrow Bold, in font units (2048 per em): at 2048 pixels
// one unit is one pixel.
constexpr float kEm = 2048.0f;
constexpr float kAdvanceA = 1212.0f;
constexpr float kAdvanceV = 1120.0f;
// Negative kerning draws a pair together: AV measures 1212 + 1120 - 123 = 2209 units.
constexpr float kKerningAV = -123.0f;
constexpr float kKerningASpace = -61.0f;
constexpr float kAdvanceZhe = 1518.0f;     // Cyrillic Ж
constexpr float kAdvanceMissing = 467.0f;  // the missing-glyph box
constexpr float kAdvanceSpace = 467.0f;
// The CJK fallback face has 256 units per em and gives 中 a full em.
constexpr float kAdvanceZhong = 2048.0f;

class TrueTypeFontTest : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so the tests may take kNarrowBold as
    // given. TearDown still runs.
    void SetUp() override {
        if (kNarrowBold.empty()) {
            GTEST_SKIP() << "LiberationSansNarrow-Bold.ttf was not found when configuring; "
                            "install fonts-liberation (scripts/setup) to run the font tests";
        }
    }
    void TearDown() override {
        TrueTypeFont::setFallbackFaces({});
        TrueTypeFont::purgeFaceCache();
        eng::AutoreleasePool::shared().drain();
    }
    void requireCjk() {
        if (kCjk.empty()) {
            GTEST_SKIP() << "DroidSansFallbackFull.ttf was not found when configuring; install "
                            "fonts-droid-fallback (scripts/setup) to run the fallback tests";
        }
    }

    WarningCapture warnings;
};

// Metrics must not be rounded to whole pixels: at size 42 the line height is 2350 * 42 / 2048,
// about 48.19. The 2350 is the ascender less the descender plus the gap, 1916 + 434 + 0.
TEST_F(TrueTypeFontTest, DesignMetricsScaleLinearlyWithTheSize) {
    TrueTypeFont* em = TrueTypeFont::create(kNarrowBold, kEm);
    ASSERT_NE(em, nullptr);
    EXPECT_FLOAT_EQ(em->getAscender(), 1916.0f);
    EXPECT_FLOAT_EQ(em->getDescender(), -434.0f);
    EXPECT_FLOAT_EQ(em->getLineGap(), 0.0f);
    EXPECT_FLOAT_EQ(em->getLineHeight(), 2350.0f);

    TrueTypeFont* small = TrueTypeFont::create(kNarrowBold, 42.0f);
    ASSERT_NE(small, nullptr);
    const float scale = 42.0f / kEm;
    EXPECT_FLOAT_EQ(small->getLineHeight(), 2350.0f * scale);
    EXPECT_FLOAT_EQ(small->getAdvance(U'A'), kAdvanceA * scale);
    EXPECT_FLOAT_EQ(small->measure("AV").width, (kAdvanceA + kAdvanceV + kKerningAV) * scale);
    EXPECT_TRUE(warnings.lines().empty());
}

// A line feed opens a new line even at the end of the text, and a carriage return adds no width,
// so the row with both has three lines, the last of width 0. Empty text still counts as one line.
// In "A V" only the A and the space are kerned: 1212 - 61 + 467 + 1120 = 2738.
TEST_F(TrueTypeFontTest, MeasuresAdvancesKerningAndLines) {
    TrueTypeFont* font = TrueTypeFont::create(kNarrowBold, kEm);
    ASSERT_NE(font, nullptr);
    EXPECT_FLOAT_EQ(font->getKerning(U'A', U'V'), kKerningAV);
    const struct {
        const char* text;
        std::vector<float> lineWidths;
    } cases[] = {
        {"", {0}},
        {"A", {kAdvanceA}},
        {"AV", {kAdvanceA + kAdvanceV + kKerningAV}},
        {"A V", {kAdvanceA + kKerningASpace + kAdvanceSpace + kAdvanceV}},
        {"AB", {2 * kAdvanceA}},  // B is as wide as A, and the pair has no kerning
        {"A\nAV", {kAdvanceA, kAdvanceA + kAdvanceV + kKerningAV}},
        {"A\r\nA\n", {kAdvanceA, kAdvanceA, 0}},
        {"\xD0\x96", {kAdvanceZhe}},
        {"\xE4\xB8\xAD", {kAdvanceMissing}},  // 中, which this face lacks
    };
    for (const auto& c : cases) {
        const eng::TextMetrics metrics = font->measure(c.text);
        // The floats can be compared exactly because the expected widths are whole numbers at this
        // size.
        EXPECT_EQ(metrics.lineWidths, c.lineWidths) << c.text;
        EXPECT_FLOAT_EQ(metrics.width, *std::max_element(c.lineWidths.begin(), c.lineWidths.end()))
            << c.text;
        EXPECT_FLOAT_EQ(metrics.height, 2350.0f * static_cast<float>(c.lineWidths.size()))
            << c.text;
    }
}

// The list starts with a path that does not exist, so the lookup has to warn, pass over it and go
// on to the next face. The mixed text below is split before its last A because a hex escape would
// take that letter as a further digit.
TEST_F(TrueTypeFontTest, FallbackFacesSupplyMissingGlyphsOneByOne) {
    requireCjk();
    TrueTypeFont* font = TrueTypeFont::create(kNarrowBold, kEm);
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(font->hasGlyph(U'\u4E2D'));

    test_common::TemporaryDirectory directory;
    const std::string missing = directory.file("absent.ttf");
    TrueTypeFont::setFallbackFaces({missing, kCjk});
    EXPECT_THAT(TrueTypeFont::getFallbackFaces(), ElementsAre(missing, kCjk));

    // The font made before the list changed uses it too.
    EXPECT_TRUE(font->hasGlyph(U'\u4E2D'));
    EXPECT_FLOAT_EQ(font->measure("\xE4\xB8\xAD").width, kAdvanceZhong);
    // Latin stays with the font's own face (the fallback face has no Latin capitals).
    EXPECT_FLOAT_EQ(font->measure("AV\xE4\xB8\xAD"
                                  "A")
                        .width,
                    kAdvanceA + kAdvanceV + kKerningAV + kAdvanceZhong + kAdvanceA);
    EXPECT_FLOAT_EQ(font->getLineHeight(), 2350.0f);
    ASSERT_EQ(warnings.lines().size(), 1u);
    EXPECT_THAT(warnings.lines()[0], HasSubstr(missing));

    // The unreadable fallback is not retried for every new font.
    TrueTypeFont* other = TrueTypeFont::create(kNarrowBold, 21.0f);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->hasGlyph(U'\u4E2D'));
    EXPECT_EQ(warnings.lines().size(), 1u);

    TrueTypeFont::setFallbackFaces({});
    EXPECT_FALSE(font->hasGlyph(U'\u4E2D'));
    EXPECT_FLOAT_EQ(font->measure("\xE4\xB8\xAD").width, kAdvanceMissing);
}

TEST_F(TrueTypeFontTest, RasterisesCoverageBitmaps) {
    TrueTypeFont* font = TrueTypeFont::create(kNarrowBold, 42.0f);
    ASSERT_NE(font, nullptr);
    const auto glyph = font->rasterizeGlyph(U'A');
    ASSERT_TRUE(glyph.has_value());
    EXPECT_GT(glyph->width, 15);
    EXPECT_LT(glyph->width, 30);
    // Capitals stand on the baseline and reach about 0.69 em.
    EXPECT_NEAR(glyph->top, 29, 2);
    // 0.69 * 42 is about 29, and the height comes close to top because the letter does not hang
    // below the baseline.
    EXPECT_NEAR(glyph->height, 29, 2);
    EXPECT_FLOAT_EQ(glyph->advance, font->getAdvance(U'A'));
    ASSERT_EQ(glyph->coverage.size(), static_cast<std::size_t>(glyph->width * glyph->height));
    EXPECT_EQ(*std::min_element(glyph->coverage.begin(), glyph->coverage.end()), 0);
    EXPECT_EQ(*std::max_element(glyph->coverage.begin(), glyph->coverage.end()), 255);

    // A space is a glyph without pixels, not a missing one: it has a value and an advance but no
    // coverage.
    const auto space = font->rasterizeGlyph(U' ');
    ASSERT_TRUE(space.has_value());
    EXPECT_TRUE(space->coverage.empty());
    EXPECT_FLOAT_EQ(space->advance, kAdvanceSpace * 42.0f / kEm);

    // Only this part needs the second font, so without it the checks above still count.
    if (!kCjk.empty()) {
        TrueTypeFont::setFallbackFaces({kCjk});
        const auto zhong = font->rasterizeGlyph(U'\u4E2D');
        ASSERT_TRUE(zhong.has_value());
        EXPECT_GT(zhong->height, 30);
        EXPECT_FLOAT_EQ(zhong->advance, 42.0f);
    }
}

TEST_F(TrueTypeFontTest, FontsOfOtherSizesSharingAFaceDoNotDisturbEachOther) {
    TrueTypeFont* small = TrueTypeFont::create(kNarrowBold, 20.0f);
    TrueTypeFont* large = TrueTypeFont::create(kNarrowBold, 80.0f);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(eng::FontFace::load(kNarrowBold), eng::FontFace::load(kNarrowBold));

    // The order matters: drawing the large glyph in between would spoil the second small one if
    // its size were left set on the shared face.
    const auto first = small->rasterizeGlyph(U'A');
    const auto big = large->rasterizeGlyph(U'A');
    const auto again = small->rasterizeGlyph(U'A');
    ASSERT_TRUE(first && big && again);
    EXPECT_EQ(again->coverage, first->coverage);
    // The sizes differ by a factor of 4; asking for more than 3 leaves room for rounding to whole
    // pixels.
    EXPECT_GT(big->height, first->height * 3);

    // Purging the cache leaves the fonts their faces.
    TrueTypeFont::purgeFaceCache();
    EXPECT_FLOAT_EQ(large->measure("AV").width, (kAdvanceA + kAdvanceV + kKerningAV) * 80.0f / kEm);
    EXPECT_TRUE(large->rasterizeGlyph(U'V').has_value());
}

// One path leads to a file that is no font and the other to no file at all. Both must give null
// and one warning that names the path.
TEST_F(TrueTypeFontTest, UnreadableFacesAndBadSizesGiveNoFont) {
    test_common::TemporaryDirectory directory;
    const std::string text = directory.file("notes.ttf");
    std::ofstream(text) << "this is not a font\n";
    const std::string missing = directory.file("absent.ttf");
    for (const std::string& path : {text, missing}) {
        warnings.clear();
        EXPECT_EQ(TrueTypeFont::create(path, 42.0f), nullptr) << path;
        ASSERT_EQ(warnings.lines().size(), 1u) << path;
        EXPECT_THAT(warnings.lines()[0], HasSubstr(path));
    }
    // NaN compares false with every number, so a plain test for size <= 0 would let it through.
    // 5000 stands for sizes that are too large.
    for (float size : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), 5000.0f}) {
        warnings.clear();
        EXPECT_EQ(TrueTypeFont::create(kNarrowBold, size), nullptr) << size;
        EXPECT_EQ(warnings.lines().size(), 1u) << size;
    }
}

}  // namespace
