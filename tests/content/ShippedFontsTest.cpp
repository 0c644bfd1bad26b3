// The shipped fonts load through the engine and cover the languages' characters.
#include "engine/base/Ref.h"
#include "engine/files/FileUtils.h"
#include "engine/media/BitmapFont.h"
#include "engine/media/FontCache.h"
#include "engine/media/GlyphAtlas.h"
#include "engine/media/Image.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TrueTypeFont.h"
#include "engine/media/Utf8.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

namespace {

const std::string kResources = BOLO_RESOURCES_DIR;

// The fallback list and the face cache belong to the class, not to one font, so they outlive a
// test. Clearing them here keeps one test's faces from changing what the next one measures.
class ShippedFonts : public ::testing::Test {
protected:
    void TearDown() override {
        eng::TrueTypeFont::setFallbackFaces({});
        eng::TrueTypeFont::purgeFaceCache();
        eng::AutoreleasePool::shared().drain();
    }
};

TEST_F(ShippedFonts, BitmapFontCoversAccentedLatinInBothSets) {
    // The second set's line height is roughly, not exactly, twice the first's, hence a range for
    // each.
    const struct {
        const char* directory;
        int minLine;
        int maxLine;
    } sets[] = {{"textures_high_definition", 88, 104},
                {"textures_ultra_high_definition", 168, 200}};
    // German, French, Spanish, Italian, Portuguese, and a few of Latin Extended-A.
    const std::u32string sample =
        U"AZaz09%+-.,:!?ÄÖÜäöüßàâçéèêëîïôûùÿœÀÉÈÇáíñóúÁÍÑÓÚ¿¡ãõÃÕąčěłńőšžŁŽ";
    for (const auto& set : sets) {
        SCOPED_TRACE(set.directory);
        const std::string path = kResources + "/" + set.directory + "/Khand_bolo3.fnt";
        eng::RefPtr<eng::BitmapFont> font = eng::BitmapFont::create(path);
        ASSERT_TRUE(font);
        ASSERT_FALSE(font->isEmpty());
        EXPECT_GE(font->getLineHeight(), set.minLine);
        EXPECT_LE(font->getLineHeight(), set.maxLine);
        for (char32_t c : sample) {
            const eng::BitmapGlyph* glyph = font->findGlyph(c);
            // The character is printed as its code number, so a missing ß shows as 223.
            ASSERT_NE(glyph, nullptr) << static_cast<unsigned>(c);
            EXPECT_GT(glyph->width, 0);
            EXPECT_LE(glyph->x + glyph->width, font->getScaleW());
            EXPECT_LE(glyph->y + glyph->height, font->getScaleH());
        }
        // The bounds above are checked against one page size, and only the first page file is
        // opened below, so a font with more pages has to fail here.
        ASSERT_EQ(font->getPageFiles().size(), 1u);
        const auto page = eng::Image::readPixelSizeOfFile(kResources + "/" + set.directory + "/" +
                                                          font->getPageFiles()[0]);
        ASSERT_TRUE(page.has_value());
        // Glyph positions are given in the scale the font file states, so the picture must have
        // just that size for them to hit the right pixels.
        EXPECT_EQ(page->width, font->getScaleW());
        EXPECT_EQ(page->height, font->getScaleH());
    }
}

TEST_F(ShippedFonts, SystemFaceFallsBackToTheListedFaceForCjk) {
    // The font cache reads the list beside the face, as every label does.
    eng::FontCache cache;
    // Getting the face through the cache also fills the fallback list, which the next checks read;
    // creating the face directly would leave the list empty.
    eng::RefPtr<eng::TrueTypeFont> font =
        cache.getTrueTypeFont(kResources + "/fonts/Arial Narrow Bold.ttf", 42);
    ASSERT_TRUE(font);
    ASSERT_FALSE(eng::TrueTypeFont::getFallbackFaces().empty());
    for (const std::string& face : eng::TrueTypeFont::getFallbackFaces()) {
        EXPECT_TRUE(std::filesystem::is_regular_file(face)) << face;
    }
    // Cyrillic from the face itself, kana and hanzi from the fallback: all measure as real
    // glyphs, not as the missing-glyph box of the first face.
    const auto cyrillic = font->measure("Привет");
    const auto japanese = font->measure("ありがとう");
    const auto chinese = font->measure("谢谢");
    EXPECT_GT(cyrillic.width, 0);
    EXPECT_GT(japanese.width, 0);
    EXPECT_GT(chinese.width, 0);
    // Emptying the list makes the same font measure the same text with its own face alone. A
    // different width shows that the first measurement used the fallback; equal widths would mean
    // it had counted missing-glyph boxes.
    eng::TrueTypeFont::setFallbackFaces({});
    const auto boxes = font->measure("ありがとう");
    EXPECT_NE(boxes.width, japanese.width);
}

// Every character of every text can be drawn: the bitmap font serves the languages written in
// Latin letters, the system face with its fallback list serves the character languages.
TEST_F(ShippedFonts, EveryTextOfEveryLanguageHasItsGlyphs) {
    const eng::ValueMap tables =
        eng::FileUtils::getInstance().getValueMapFromFile(kResources + "/data/Languages.plist");
    ASSERT_FALSE(tables.empty());

    std::vector<std::string> fallbacks;
    // The list holds one file name per line, relative to the fonts folder. It is read by hand
    // because this test creates the face directly, not through the font cache.
    std::istringstream list(
        eng::FileUtils::getInstance().getStringFromFile(kResources + "/fonts/fallback.txt"));
    for (std::string line; std::getline(list, line);) {
        if (!line.empty()) {
            fallbacks.push_back(kResources + "/fonts/" + line);
        }
    }
    // Has to be set before the glyph lookups below, which count a character as drawn if the face
    // or one of its fallbacks has it.
    eng::TrueTypeFont::setFallbackFaces(fallbacks);
    eng::RefPtr<eng::TrueTypeFont> systemFace =
        eng::TrueTypeFont::create(kResources + "/fonts/Arial Narrow Bold.ttf", 42);
    eng::RefPtr<eng::BitmapFont> bitmapFont =
        eng::BitmapFont::create(kResources + "/textures_high_definition/Khand_bolo3.fnt");
    ASSERT_TRUE(systemFace);
    ASSERT_TRUE(bitmapFont);

    // A language not named here is judged by the bitmap font, so a new one in another script must
    // be added. Russian is included because its Cyrillic comes from the system face.
    const std::set<std::string> characterLanguages = {"zh-Hans", "ja", "ko", "ru"};
    for (const auto& [language, table] : tables) {
        const bool usesSystemFace = characterLanguages.contains(language);
        // A set, so that a character missing from many texts is listed once per language.
        std::set<char32_t> missing;
        for (const auto& [key, text] : table.asValueMap()) {
            for (char32_t c : eng::decodeUtf8(text.asString())) {
                // A line break is laid out, not drawn, and needs no glyph.
                if (c == U'\n') {
                    continue;
                }
                const bool drawn =
                    usesSystemFace ? systemFace->hasGlyph(c) : bitmapFont->findGlyph(c) != nullptr;
                if (!drawn) {
                    missing.insert(c);
                }
            }
        }
        std::string shown;
        for (char32_t c : missing) {
            shown += " U+" + std::to_string(static_cast<unsigned>(c));
        }
        // Does not stop the test, so one run names the gaps of every language.
        EXPECT_TRUE(missing.empty()) << language << " lacks" << shown;
    }
}

}  // namespace
