// The shipped fonts load through the engine and cover the languages' characters.
#include "engine/base/Ref.h"
#include "engine/files/FileUtils.h"
#include "engine/media/BitmapFont.h"
#include "engine/media/Image.h"
#include "engine/media/TrueTypeFont.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kResources = BOLO_RESOURCES_DIR;

class ShippedFonts : public ::testing::Test {
protected:
    void TearDown() override {
        eng::TrueTypeFont::setFallbackFaces({});
        eng::TrueTypeFont::purgeFaceCache();
        eng::AutoreleasePool::shared().drain();
    }
};

TEST_F(ShippedFonts, BitmapFontCoversAccentedLatinInBothSets) {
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
            ASSERT_NE(glyph, nullptr) << static_cast<unsigned>(c);
            EXPECT_GT(glyph->width, 0);
            EXPECT_LE(glyph->x + glyph->width, font->getScaleW());
            EXPECT_LE(glyph->y + glyph->height, font->getScaleH());
        }
        ASSERT_EQ(font->getPageFiles().size(), 1u);
        const auto page = eng::Image::readPixelSizeOfFile(kResources + "/" + set.directory + "/" +
                                                          font->getPageFiles()[0]);
        ASSERT_TRUE(page.has_value());
        EXPECT_EQ(page->width, font->getScaleW());
        EXPECT_EQ(page->height, font->getScaleH());
    }
}

TEST_F(ShippedFonts, SystemFaceFallsBackToTheListedFaceForCjk) {
    const std::string fallbackList =
        eng::FileUtils::getInstance().getStringFromFile(kResources + "/fonts/fallback.txt");
    ASSERT_FALSE(fallbackList.empty());
    const std::string fallback = fallbackList.substr(0, fallbackList.find('\n'));
    eng::TrueTypeFont::setFallbackFaces({kResources + "/" + fallback});
    eng::RefPtr<eng::TrueTypeFont> font =
        eng::TrueTypeFont::create(kResources + "/fonts/Arial Narrow Bold.ttf", 42);
    ASSERT_TRUE(font);
    // Cyrillic from the face itself, kana and hanzi from the fallback: all measure as real
    // glyphs, not as the missing-glyph box of the first face.
    const auto cyrillic = font->measure("Привет");
    const auto japanese = font->measure("ありがとう");
    const auto chinese = font->measure("谢谢");
    EXPECT_GT(cyrillic.width, 0);
    EXPECT_GT(japanese.width, 0);
    EXPECT_GT(chinese.width, 0);
    eng::TrueTypeFont::setFallbackFaces({});
    const auto boxes = font->measure("ありがとう");
    EXPECT_NE(boxes.width, japanese.width);
}

}  // namespace
