/*
 * Checks how Label measures, wraps, aligns and draws text with its three kinds of font: a bitmap
 * font described in kFont, real TrueType faces, and a plain per-character measure for when no face
 * is found. The fixture gives each test its own resource root holding the bitmap font, and links
 * system faces into it on request. Layout is checked without drawing; the drawing tests install a
 * recorder, run a frame and read back the sprite quads. Line origins have y pointing up, so the
 * first line has the larger y.
 */
#include "engine/nodes/Label.h"

#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/media/BitmapFont.h"
#include "engine/media/FontCache.h"
#include "engine/media/GlyphAtlas.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "engine/media/TrueTypeFont.h"
#include "engine/nodes/Scene.h"
#include "tests/engine/support/RecordingRenderer.h"
#include "tests/engine/support/SpriteSheetFiles.h"
#include "tests/common/TemporaryDirectory.h"
#include "tests/engine/support/WarningCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using eng::Label;
using eng::Rect;
using eng::Size;
using eng::TextHAlignment;
using eng::TextVAlignment;
using eng::Vec2;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Paths set when the build is configured. An empty one means the face was not found, and the tests
// that need it are then skipped.
const std::string kNarrowBold = BOLO_TEST_FONT_NARROW_BOLD;
const std::string kCjk = BOLO_TEST_FONT_CJK;
constexpr float kFontSize = 42.0f;
// Liberation Sans Narrow Bold in font units (2048 per em).
constexpr float kEm = 2048.0f;
// The sum is 2209 units, which at size 42 gives 2209 * 42 / 2048, about 45.3.
constexpr float kUnitsAV = 1212.0f + 1120.0f - 123.0f;  // A, V and their kerning
constexpr float kUnitsLine = 2350.0f;
constexpr float kUnitsA = 1212.0f;
// Width the face gives a character it has no glyph for.
constexpr float kUnitsMissingBox = 467.0f;

// Advances: A 20, V 18, B 21, space 9, é 17 (on the second page). Kerning A→V −3, V→A −2.
const std::string kFont =
    "info face=\"Khand Test\" size=-48 bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 "
    "smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=56 base=44 scaleW=256 scaleH=128 pages=2 packed=0\n"
    "page id=0 file=\"khand test_0.png\"\n"
    "page id=1 file=\"khand test_1.png\"\n"
    "chars count=5\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=44 xadvance=9 page=0 chnl=15\n"
    "char id=65 x=1 y=2 width=19 height=33 xoffset=-1 yoffset=11 xadvance=20 page=0 chnl=15\n"
    "char id=86 x=21 y=2 width=18 height=33 xoffset=0 yoffset=11 xadvance=18 page=0 chnl=15\n"
    "char id=66 x=40 y=2 width=18 height=33 xoffset=2 yoffset=11 xadvance=21 page=0 chnl=15\n"
    "char id=233 x=0 y=0 width=15 height=40 xoffset=1 yoffset=4 xadvance=17 page=1 chnl=15\n"
    "kernings count=2\n"
    "kerning first=65 second=86 amount=-3\n"
    "kerning first=86 second=65 amount=-2\n";

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils::getInstance().setResourceRoot(root.withSlash());
        root.write("fonts/khand.fnt", kFont);
        // Only the first page: the second is missing on purpose.
        ASSERT_TRUE(
            eng::test::writePng((root.path() / "fonts/khand test_0.png").string(), 256, 128));
        auto* director = eng::Director::getInstance();
        director->setOpenGLView(eng::GLView::createWithRect("test", Rect(0, 0, 480, 320)));
        scene = eng::Scene::create();
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60.0f);
    }
    // The fallback list and the face cache are static, so they are emptied here; otherwise a later
    // test in the same process could measure missing characters in a fallback face that an earlier
    // one had listed.
    void TearDown() override {
        eng::TrueTypeFont::setFallbackFaces({});
        eng::TrueTypeFont::purgeFaceCache();
        eng::Director::destroyInstance();
        eng::FileUtils::destroyInstance();
        eng::AutoreleasePool::shared().drain();
    }

    // Returns false and links nothing when a needed face was not found. Otherwise the faces appear
    // in the resource root under fixed names, the narrow bold one under the name that system fonts
    // fall back to.
    bool requireFaces(bool cjk = false) {
        if (kNarrowBold.empty() || (cjk && kCjk.empty())) {
            return false;
        }
        linkFace("fonts/Arial Narrow Bold.ttf", kNarrowBold);
        if (cjk) {
            linkFace("fonts/DroidSansFallbackFull.ttf", kCjk);
        }
        return true;
    }
    // create_symlink throws if the name already exists, so a name can be linked once per test.
    void linkFace(const std::string& relative, const std::string& target) {
        const std::filesystem::path link = root.path() / relative;
        std::filesystem::create_directories(link.parent_path());
        std::filesystem::create_symlink(target, link);
    }
    std::string rootPath(const std::string& relative) const {
        return (root.path() / relative).string();
    }

    // Call it before the frame to be checked. The Director owns the recorder, so the reference
    // ends when the renderer is replaced or the Director destroyed.
    eng::test::RecordingRenderer& recordDrawing() {
        auto recording = std::make_unique<eng::test::RecordingRenderer>();
        eng::test::RecordingRenderer& renderer = *recording;
        eng::Director::getInstance()->setRenderer(std::move(recording));
        return renderer;
    }
    // Leaves the recorder as it is, so a test that counts the sprites of a second frame has to
    // clear them first.
    void frame() { eng::Director::getInstance()->mainLoop(1.0f / 60.0f); }

    static Label* bitmapLabel(const std::string& text) {
        return Label::createWithBMFont("fonts/khand.fnt", text);
    }

    test_common::TemporaryDirectory root;
    eng::test::WarningCapture warnings;
    eng::Scene* scene = nullptr;
};

// A macro, because GTEST_SKIP returns from the function it stands in; inside a helper, the test
// body would run on. The arguments pass through to requireFaces, so REQUIRE_FACES(true) asks for
// the CJK face as well.
#define REQUIRE_FACES(...)                                                                        \
    if (!requireFaces(__VA_ARGS__)) {                                                             \
        GTEST_SKIP() << "a system face was not found when configuring; install fonts-liberation " \
                        "and fonts-droid-fallback (scripts/setup) to run the label font tests";   \
    }

TEST_F(LabelTest, BitmapLabelIsAsLargeAsTheFontMeasuresItsText) {
    // Widths are sums of advances and kerning, with the widest line deciding, and heights are 56
    // per line. "AVB" is 20 - 3 + 18 + 21 = 56 wide. A trailing line break opens a second line, so
    // "B\n" is 112 high.
    const struct {
        const char* text;
        Size size;
        std::size_t lines;
    } cases[] = {
        {"AVB", {20 + 18 - 3 + 21, 56}, 1},
        {"AV\nB", {35, 112}, 2},
        {"\xC3\xA9 A", {17 + 9 + 20, 56}, 1},  // é on the other page counts too
        {"B\n", {21, 112}, 2},
        {"", {0, 56}, 1},
    };
    const eng::BitmapFont* font = eng::FontCache::getInstance()->getBitmapFont("fonts/khand.fnt");
    ASSERT_NE(font, nullptr);
    for (const auto& c : cases) {
        Label* label = bitmapLabel(c.text);
        ASSERT_NE(label, nullptr) << c.text;
        EXPECT_EQ(label->getFontKind(), Label::FontKind::Bitmap);
        EXPECT_EQ(label->getContentSize(), c.size) << c.text;
        const eng::TextMetrics measured = font->measure(c.text);
        EXPECT_EQ(label->getContentSize(), Size(measured.width, measured.height)) << c.text;
        EXPECT_EQ(label->getStringNumLines(), c.lines) << c.text;
        EXPECT_EQ(label->getString(), c.text);
    }
    Label* label = bitmapLabel("A");
    label->setString("AV\nB");
    EXPECT_EQ(label->getContentSize(), Size(35, 112));
    EXPECT_TRUE(warnings.lines().empty()) << warnings.text();
}

// "AB" is 20 + 21 = 41 wide, as the font has no A→B kerning, and a space adds 9. At a limit of 95
// two words fit on the first line and the third wraps. The second line then has 91 - 41 = 50 to
// spare, so it starts at 0, 25 or 50.
TEST_F(LabelTest, MaxLineWidthWrapsWordsAndLinesAlignInTheWidestLine) {
    // "AB AB" is 91 wide, "AB AB AB" 141.
    const struct {
        TextHAlignment alignment;
        float secondLineX;
    } cases[] = {
        {TextHAlignment::LEFT, 0},
        {TextHAlignment::CENTER, 25},
        {TextHAlignment::RIGHT, 50},
    };
    for (const auto& c : cases) {
        Label* label = Label::createWithBMFont("fonts/khand.fnt", "AB AB AB", c.alignment, 95);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getStringNumLines(), 2u);
        EXPECT_EQ(label->getContentSize(), Size(91, 112));
        EXPECT_EQ(label->getLineOrigin(0), Vec2(0, 112));
        EXPECT_EQ(label->getLineOrigin(1), Vec2(c.secondLineX, 56));
    }
    Label* label = Label::createWithBMFont("fonts/khand.fnt", "AB AB AB", TextHAlignment::LEFT, 95);
    label->setMaxLineWidth(0);
    EXPECT_EQ(label->getContentSize(), Size(141, 56));
    label->setMaxLineWidth(40);  // narrower than a word: the words break inside
    // Each 41-wide word splits into A and B: six lines of 56 make 336, and the widest is B with
    // 21.
    EXPECT_EQ(label->getStringNumLines(), 6u);
    EXPECT_EQ(label->getContentSize(), Size(21, 336));
}

// Width 100 wraps after two words, as 91 fits and 141 does not. Lines are aligned in the full 100
// here, so centred ones start at (100 - 91) / 2 = 4.5 and (100 - 41) / 2 = 29.5. The block is 112
// high and leaves 88 of the 200 free; with half of that below, the first line's top is at 44 + 112
// = 156.
TEST_F(LabelTest, DimensionsFixTheSizeWrapAndPlaceTheBlockOfLines) {
    const struct {
        TextHAlignment h;
        TextVAlignment v;
        Vec2 firstLine;
        Vec2 secondLine;
    } cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, {0, 200}, {0, 144}},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, {4.5f, 156}, {29.5f, 100}},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, {9, 112}, {59, 56}},
    };
    for (const auto& c : cases) {
        Label* label = bitmapLabel("AB AB AB");
        label->setDimensions(100, 200);
        label->setAlignment(c.h, c.v);
        EXPECT_EQ(label->getContentSize(), Size(100, 200));
        ASSERT_EQ(label->getStringNumLines(), 2u);
        EXPECT_EQ(label->getLineOrigin(0), c.firstLine);
        EXPECT_EQ(label->getLineOrigin(1), c.secondLine);
    }
    // A zero side follows the text.
    Label* label = bitmapLabel("AB AB AB");
    // Width 0 sets no wrap limit either, so the label is as wide as the single line while its
    // height stays fixed.
    label->setDimensions(0, 200);
    EXPECT_EQ(label->getContentSize(), Size(141, 200));
}

TEST_F(LabelTest, LineHeightSpacesTheLinesUntilItIsGivenBack) {
    Label* label = bitmapLabel("A\nB\nA");
    // Three lines of 30 make 90, and the last line's origin is its top, 30 above the bottom.
    label->setLineHeight(30);
    EXPECT_EQ(label->getLineHeight(), 30.0f);
    EXPECT_EQ(label->getContentSize(), Size(21, 90));
    EXPECT_EQ(label->getLineOrigin(2), Vec2(0, 30));
    label->setLineHeight(0);
    EXPECT_EQ(label->getLineHeight(), 56.0f);
    EXPECT_EQ(label->getContentSize(), Size(21, 168));
}

TEST_F(LabelTest, BitmapGlyphsAreQuadsFromThePageTexturesTintedByTheCascade) {
    eng::test::RecordingRenderer& renderer = recordDrawing();
    eng::Node* parent = eng::Node::create();
    parent->setCascadeColorEnabled(true);
    parent->setCascadeOpacityEnabled(true);
    parent->setColor(eng::Color3B{128, 255, 255});
    parent->setOpacity(127);
    scene->addChild(parent);
    Label* label = bitmapLabel("AV\xC3\xA9 ");
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(100, 50);
    label->setTextColor(eng::Color4B(255, 0, 255, 128));
    parent->addChild(label);
    frame();

    // A and V; é lies on the missing page and the space is blank.
    ASSERT_EQ(renderer.sprites.size(), 2u);
    const eng::Texture2D* page =
        eng::TextureCache::getInstance()->getTextureForKey(rootPath("fonts/khand test_0.png"));
    ASSERT_NE(page, nullptr);
    const eng::SpriteQuad& a = renderer.sprites[0];
    const eng::SpriteQuad& v = renderer.sprites[1];
    EXPECT_EQ(a.texture, page);
    EXPECT_EQ(v.texture, page);
    // The font counts yoffset down from the top of the line, the quad counts up from its bottom:
    // 56 - 11 - 33 = 12. The x of -1 is the glyph's own xoffset.
    EXPECT_EQ(a.quad, Rect(-1, 56 - 11 - 33, 19, 33));
    EXPECT_EQ(a.textureRect, Rect(1, 2, 19, 33));
    // The pen has moved by A's advance of 20 and the kerning of -3; V's xoffset is 0.
    EXPECT_EQ(v.quad, Rect(20 - 3, 12, 18, 33));
    EXPECT_EQ(v.textureRect, Rect(21, 2, 18, 33));
    EXPECT_EQ(a.nodeToWorld.tx, 100.0f);
    EXPECT_EQ(a.nodeToWorld.ty, 50.0f);
    // The parent's values multiply the text colour and are divided by 255: red 255 * 128 / 255 =
    // 128, green 0 * 255 / 255 = 0, and alpha 128 * 127 / 255 = 63, rounded down.
    EXPECT_EQ(a.color, eng::Color4B(128, 0, 255, 128 * 127 / 255));
    EXPECT_EQ(a.blend, eng::BlendFunc::ALPHA_NON_PREMULTIPLIED);

    ASSERT_EQ(warnings.lines().size(), 1u) << warnings.text();
    EXPECT_THAT(warnings.lines()[0], HasSubstr("khand test_1.png"));
    frame();
    EXPECT_EQ(warnings.lines().size(), 1u) << "the missing page is looked for once";
}

TEST_F(LabelTest, TrueTypeLabelIsMeasuredWithTheFacesDesignMetrics) {
    REQUIRE_FACES();
    Label* label = Label::createWithTTF("AV\nA", "fonts/Arial Narrow Bold.ttf", kFontSize);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontKind(), Label::FontKind::TrueType);
    const float scale = kFontSize / kEm;
    // Sizes are font units times 42 / 2048 and stay fractional; rounding the advances to whole
    // pixels would fail here.
    EXPECT_FLOAT_EQ(label->getContentSize().width, kUnitsAV * scale);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * kUnitsLine * scale);
    EXPECT_FLOAT_EQ(label->getLineHeight(), kUnitsLine * scale);

    eng::TrueTypeFont* font = eng::TrueTypeFont::create(kNarrowBold, kFontSize);
    for (const char* text : {"AV\nA", "Hello, world", "\xD0\x96\xD0\xB8\xD0\xB2"}) {
        label->setString(text);
        const eng::TextMetrics measured = font->measure(text);
        EXPECT_EQ(label->getContentSize(), Size(measured.width, measured.height)) << text;
    }
    EXPECT_TRUE(warnings.lines().empty()) << warnings.text();
}

TEST_F(LabelTest, SystemFontNamesThatAreNoFileUseTheDefaultFace) {
    REQUIRE_FACES();
    const std::string face = rootPath("fonts/Arial Narrow Bold.ttf");
    // The first name is a file in the resource root, the other two are not and end up with the
    // same face. The label still reports the name it was asked for.
    for (const char* name : {"fonts/Arial Narrow Bold.ttf", "System", "ArialNarrow-Bold"}) {
        Label* label = Label::createWithSystemFont("AV", name, kFontSize);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->getFontKind(), Label::FontKind::TrueType) << name;
        ASSERT_NE(label->getTrueTypeFont(), nullptr);
        EXPECT_EQ(label->getTrueTypeFont()->getPath(), face) << name;
        EXPECT_FLOAT_EQ(label->getContentSize().width, kUnitsAV * kFontSize / kEm) << name;
        EXPECT_EQ(label->getFontName(), name);
    }
    // A name that is a font file is used as it is.
    Label* own = Label::createWithSystemFont("AV", kNarrowBold, kFontSize);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getTrueTypeFont()->getPath(), kNarrowBold);
    EXPECT_TRUE(warnings.lines().empty()) << warnings.text();
}

// No face is linked here, so even the default one is missing. The sizes come to half the font size
// per character and 1.2 times the font size per line: at size 20 "abc" is 3 * 10 = 30 by 24, at
// size 10 it is 15 by 12.
TEST_F(LabelTest, SystemFontWithoutAnyFaceIsMeasuredPerCharacterWithOneWarning) {
    eng::test::RecordingRenderer& renderer = recordDrawing();
    Label* label = Label::createWithSystemFont("abc", "System", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontKind(), Label::FontKind::Measured);
    EXPECT_EQ(label->getContentSize(), Size(30, 24));
    label->setString("a\nbb");
    EXPECT_EQ(label->getContentSize(), Size(20, 48));
    // "ab ab" would be 50 wide on one line; a limit of 25 wraps it at the space into two lines of
    // 20.
    label->setMaxLineWidth(25);
    label->setString("ab ab");
    EXPECT_EQ(label->getContentSize(), Size(20, 48));

    ASSERT_EQ(warnings.lines().size(), 1u) << warnings.text();
    EXPECT_THAT(warnings.lines()[0], HasSubstr("\"System\""));
    EXPECT_THAT(warnings.lines()[0], HasSubstr("\"fonts/Arial Narrow Bold.ttf\""));
    Label* another = Label::createWithSystemFont("abc", "System", 10);
    ASSERT_NE(another, nullptr);
    EXPECT_EQ(another->getContentSize(), Size(15, 12));
    EXPECT_EQ(warnings.lines().size(), 1u) << warnings.text();

    scene->addChild(label);
    frame();
    EXPECT_TRUE(renderer.sprites.empty());
}

TEST_F(LabelTest, CharactersTheFaceLacksAreMeasuredInTheFallbackFacesListedBesideIt) {
    REQUIRE_FACES(true);
    // Written before the label is made, because making the label is what loads the list. The text
    // also checks that a # line, an empty line, and the spaces and CR around a name are ignored.
    root.write("fonts/fallback.txt",
               "# faces for the character languages\n\n"
               "  DroidSansFallbackFull.ttf  \r\n");
    const std::string zhongA =
        "\xE4\xB8\xAD"
        "A";  // 中A
    // The width is 2048 units for 中 from the fallback face and 1212 for A from the narrow one:
    // 3260 * 42 / 2048, about 66.9.
    Label* label = Label::createWithSystemFont(zhongA, "System", kFontSize);
    ASSERT_NE(label, nullptr);
    EXPECT_THAT(eng::TrueTypeFont::getFallbackFaces(),
                ElementsAre(rootPath("fonts/DroidSansFallbackFull.ttf")));
    // The fallback face gives 中 a full em.
    EXPECT_FLOAT_EQ(label->getContentSize().width, (kEm + kUnitsA) * kFontSize / kEm);

    eng::test::RecordingRenderer& renderer = recordDrawing();
    scene->addChild(label);
    frame();
    ASSERT_EQ(renderer.sprites.size(), 2u);
    EXPECT_TRUE(warnings.lines().empty()) << warnings.text();
}

TEST_F(LabelTest, AFaceWithoutAFallbackFileLeavesTheListAsItIs) {
    REQUIRE_FACES();
    // Opened by its system path, so the resource root's fonts folder is not beside it. The
    // character gets the missing-glyph width, 467 * 42 / 2048, about 9.6.
    Label* label = Label::createWithTTF("\xE4\xB8\xAD", kNarrowBold, kFontSize);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(eng::TrueTypeFont::getFallbackFaces().empty());
    EXPECT_FLOAT_EQ(label->getContentSize().width, kUnitsMissingBox * kFontSize / kEm);
}

TEST_F(LabelTest, HeadlessDrawingRasterisesNothingUntilARendererDrawsPixels) {
    REQUIRE_FACES();
    Label* ttf = Label::createWithTTF("AVA A", "fonts/Arial Narrow Bold.ttf", kFontSize);
    Label* bitmap = bitmapLabel("AV");
    ASSERT_NE(ttf, nullptr);
    ASSERT_NE(bitmap, nullptr);
    scene->addChild(ttf);
    scene->addChild(bitmap);
    // No recorder is installed yet, so these two frames go through the Director's own renderer.
    // They must leave both the glyph atlas and the bitmap font's page texture unmade.
    frame();
    frame();
    eng::FontCache& fonts = *eng::FontCache::getInstance();
    EXPECT_EQ(fonts.findGlyphAtlas(ttf->getTrueTypeFont()), nullptr);
    EXPECT_EQ(eng::TextureCache::getInstance()->getTextureCount(), 0u);

    eng::test::RecordingRenderer& renderer = recordDrawing();
    frame();
    const eng::GlyphAtlas* atlas = fonts.findGlyphAtlas(ttf->getTrueTypeFont());
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getGlyphCount(), 3u);  // A, V and the space, each once
    // "AVA A" gives four letters and no quad for its space; the bitmap "AV" adds two.
    EXPECT_EQ(renderer.sprites.size(), 4u + 2u);
    ASSERT_EQ(atlas->getPageCount(), 1u);
    const std::uint64_t version = atlas->getPage(0)->getPixelsVersion();
    renderer.sprites.clear();
    frame();
    EXPECT_EQ(renderer.sprites.size(), 6u);
    EXPECT_EQ(atlas->getPage(0)->getPixelsVersion(), version) << "nothing rasterised again";
}

TEST_F(LabelTest, TrueTypeGlyphQuadsSitOnTheBaselineAndShowTheirCoverage) {
    REQUIRE_FACES();
    eng::test::RecordingRenderer& renderer = recordDrawing();
    Label* label = Label::createWithTTF("A", "fonts/Arial Narrow Bold.ttf", kFontSize);
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(Vec2(0, 0));
    scene->addChild(label);
    frame();
    ASSERT_EQ(renderer.sprites.size(), 1u);
    const eng::SpriteQuad& quad = renderer.sprites[0];
    const auto bitmap = label->getTrueTypeFont()->rasterizeGlyph(U'A');
    ASSERT_TRUE(bitmap.has_value());
    // With y pointing up, the baseline lies one ascender below the label's top. `top` counts from
    // the baseline up to the bitmap's first row, so the quad's lower edge is baseline + top -
    // height.
    const float baseline = label->getContentSize().height - label->getTrueTypeFont()->getAscender();
    EXPECT_EQ(quad.quad,
              Rect(static_cast<float>(bitmap->left),
                   baseline + static_cast<float>(bitmap->top - bitmap->height),
                   static_cast<float>(bitmap->width), static_cast<float>(bitmap->height)));
    // The atlas holds the glyph's coverage as alpha where the quad samples it.
    ASSERT_NE(quad.texture, nullptr);
    const auto& pixels = quad.texture->getPixels();
    const auto pageWidth = static_cast<std::size_t>(quad.texture->getPixelsWide());
    unsigned long atlasSum = 0;
    unsigned long glyphSum = 0;
    for (int row = 0; row < bitmap->height; ++row) {
        for (int column = 0; column < bitmap->width; ++column) {
            const auto x = static_cast<std::size_t>(quad.textureRect.origin.x) +
                           static_cast<std::size_t>(column);
            const auto y =
                static_cast<std::size_t>(quad.textureRect.origin.y) + static_cast<std::size_t>(row);
            // Four bytes per pixel with alpha last, hence * 4 + 3.
            atlasSum += pixels[(y * pageWidth + x) * 4 + 3];
            glyphSum += bitmap->coverage[static_cast<std::size_t>(row * bitmap->width + column)];
        }
    }
    // Keeps two blank bitmaps from passing by agreeing on a sum of zero.
    EXPECT_GT(glyphSum, 0u);
    EXPECT_EQ(atlasSum, glyphSum);
}

TEST_F(LabelTest, FontsThatCannotBeUsedGiveNoLabelAndOneWarning) {
    // Has no common line and announces three characters without listing them.
    root.write("fonts/broken.fnt", "info face=\"Broken\"\nchars count=3\n");
    const struct {
        const char* label;
        // A function, so that the label is made after warnings.clear() in the loop and its warning
        // counts for its own case.
        std::function<Label*()> make;
        const char* named;
    } cases[] = {
        {"missing bitmap font", [] { return Label::createWithBMFont("absent.fnt", "A"); },
         "absent.fnt"},
        {"malformed bitmap font", [] { return Label::createWithBMFont("fonts/broken.fnt", "A"); },
         "broken.fnt"},
        {"missing face", [] { return Label::createWithTTF("A", "fonts/absent.ttf", 42); },
         "absent.ttf"},
        {"no face", [] { return Label::createWithTTF("A", "fonts/khand.fnt", 42); }, "khand.fnt"},
        {"system font size", [] { return Label::createWithSystemFont("A", "System", 0); },
         "System"},
    };
    for (const auto& c : cases) {
        warnings.clear();
        EXPECT_EQ(c.make(), nullptr) << c.label;
        ASSERT_EQ(warnings.lines().size(), 1u) << c.label << "\n" << warnings.text();
        EXPECT_THAT(warnings.lines()[0], HasSubstr(c.named)) << c.label;
    }
}

TEST_F(LabelTest, DescriptionEndsWithTheTextInQuotes) {
    Label* label = bitmapLabel("A\n\"B\"");
    label->setName("title");
    EXPECT_THAT(label->describe(), HasSubstr("name=\"title\""));
    // The line break and the inner quotes come out escaped, and EndsWith also checks that nothing
    // follows the text.
    EXPECT_THAT(label->describe(), ::testing::EndsWith(" text=\"A\\n\\\"B\\\"\""));
}

}  // namespace
