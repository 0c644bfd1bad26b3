/*
 * Draws small scenes through SdlRenderer into the hidden window and compares single pixels with
 * the colours that blending, clipping and transforms should give. A typical test runs a scene,
 * adds nodes made from plain or two-coloured textures, calls frame() and reads points chosen well
 * inside or outside a shape, where filtering at the edges has no say. Other tests read render
 * targets back as images, switch drawing to the screen off, or count the textures the renderer
 * keeps. The label tests also need files: one uses an installed font and is skipped without it,
 * the other writes its own.
 */
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/media/Image.h"
#include "engine/media/Texture2D.h"
#include "engine/nodes/ClipRectNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tests/platform/OffscreenScreen.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace platform::test {
namespace {

using eng::Color4B;

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
// Also the colour expected wherever nothing was drawn.
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

::testing::AssertionResult near(const Color4B& actual, const Color4B& expected, int slack = 3) {
    // Alpha is not compared. The slack takes up rounding in scaling and blending: with the default
    // of 3, an expected 128 accepts 125 to 131.
    const bool close = std::abs(actual.r - expected.r) <= slack &&
                       std::abs(actual.g - expected.g) <= slack &&
                       std::abs(actual.b - expected.b) <= slack;
    if (close) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "found (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
           << "), expected (" << int(expected.r) << "," << int(expected.g) << "," << int(expected.b)
           << ")";
}

// Left half red, right half green: the picture shows which way it was turned.
eng::Texture2D* twoColourTexture(int width, int height) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width * height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // For a width of 20, columns 0 to 9 are red and 10 to 19 green; every row is the same,
            // so the picture tells left from right but not top from bottom.
            const Color4B c = x < width / 2 ? kRed : kGreen;
            unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    eng::Image* image = eng::Image::createWithRawData(width, height, std::move(rgba));
    return eng::Texture2D::createWithImage(image);
}

// Hands the director an empty scene; tests add their nodes afterwards and the next frame() draws
// them.
eng::Scene* runScene() {
    eng::Scene* scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    return scene;
}

// A render target of `width` × `height` cleared to blue, with a 10 × 10 square of `colour` at
// its bottom left; null when it cannot be made.
eng::RenderTexture* stampedTarget(SdlRenderer& renderer, int width, int height,
                                  const Color4B& colour) {
    eng::RenderTexture* target = eng::RenderTexture::create(width, height);
    if (target == nullptr) {
        return nullptr;
    }
    eng::Sprite* stamp = eng::Sprite::createWithTexture(
        eng::Texture2D::createBlank(10, 10, eng::Texture2D::PixelFormat::RGBA8888, colour));
    // A sprite is placed by its middle, so (5, 5) makes the 10 × 10 square cover 0 to 10 both
    // ways, flush with the corner.
    stamp->setPosition(5, 5);
    target->beginWithClear(0, 0, 1, 1);
    // The stamp is in no scene, so it is visited by hand; between begin and end its drawing goes
    // to the target and not to the screen.
    stamp->visit(renderer, eng::AffineTransform::identity());
    target->end();
    return target;
}

using SdlRendererTest = OffscreenScreen;

TEST_F(SdlRendererTest, TurnedScaledSpriteLandsWhereItsTransformSays) {
    eng::Scene* scene = runScene();
    eng::Sprite* sprite = eng::Sprite::createWithTexture(twoColourTexture(20, 10));
    sprite->setPosition(100, 50);
    sprite->setRotation(30);
    sprite->setScale(2.0f, 1.5f);
    scene->addChild(sprite);
    frame();

    // The sample points go through the node's own transform, so the test holds the renderer to the
    // engine's geometry instead of to positions worked out by hand. Local (2.5, 5) is 7.5 left of
    // the middle and, at scale 2, lands 15 px from (100, 50). The black samples lie 6 local units
    // outside the picture, which is 12 px sideways and 9 px upwards.
    const eng::AffineTransform toWorld = sprite->getNodeToWorldTransform();
    struct Sample {
        eng::Vec2 local;
        Color4B colour;
    };
    // Away from the edges, where filtering blends neighbours.
    const Sample samples[] = {
        {{2.5f, 5.0f}, kRed},    {{7.0f, 2.0f}, kRed},     {{7.0f, 8.0f}, kRed},
        {{13.0f, 2.0f}, kGreen}, {{17.5f, 5.0f}, kGreen},  {{13.0f, 8.0f}, kGreen},
        {{-6.0f, 5.0f}, kBlack}, {{10.0f, 16.0f}, kBlack}, {{26.0f, 5.0f}, kBlack},
    };
    for (const Sample& sample : samples) {
        const eng::Vec2 world = toWorld.apply(sample.local);
        EXPECT_TRUE(near(at(world.x, world.y), sample.colour))
            << "local (" << sample.local.x << "," << sample.local.y << ")";
    }
}

TEST_F(SdlRendererTest, FlippedSpriteShowsItsMirrorImage) {
    eng::Scene* scene = runScene();
    eng::Sprite* sprite = eng::Sprite::createWithTexture(twoColourTexture(40, 20));
    sprite->setPosition(100, 50);
    // The sprite spans x 80 to 120 with red on the left, so green at 90 and red at 110 can only
    // come from the flip.
    sprite->setFlippedX(true);
    scene->addChild(sprite);
    frame();
    EXPECT_TRUE(near(at(90, 50), kGreen));
    EXPECT_TRUE(near(at(110, 50), kRed));
}

TEST_F(SdlRendererTest, ClipRectanglesClipAndNest) {
    eng::Scene* scene = runScene();
    // The outer rectangle covers x 20 to 140 and y 20 to 80, the inner x 100 to 200 and y 0 to
    // 100. White may show only where they meet, x 100 to 140 and y 20 to 80. The point (120, 10)
    // is within the inner one, so it is the outer that must cut it off.
    eng::ClipRectNode* outer = eng::ClipRectNode::create(eng::Rect(20, 20, 120, 60));
    eng::ClipRectNode* inner = eng::ClipRectNode::create(eng::Rect(100, 0, 100, 100));
    scene->addChild(outer);
    outer->addChild(inner);
    inner->addChild(eng::ColorLayer::create(kWhite, kWidth, kHeight));
    frame();
    EXPECT_TRUE(near(at(120, 50), kWhite));  // inside both
    EXPECT_TRUE(near(at(60, 50), kBlack));   // inside the outer only
    EXPECT_TRUE(near(at(160, 50), kBlack));  // inside the inner only
    EXPECT_TRUE(near(at(120, 10), kBlack));  // below both
}

TEST_F(SdlRendererTest, ClipRectanglesClipSprites) {
    eng::Scene* scene = runScene();
    // The sprite covers x 20 to 180 and y 10 to 90, the clip x 50 to 110 and y 20 to 60. The three
    // black samples lie on the sprite but outside the clip, to its left, right and top. The
    // colours still change at x 100, which shows that the picture is cut and not squeezed into the
    // clip.
    eng::ClipRectNode* clip = eng::ClipRectNode::create(eng::Rect(50, 20, 60, 40));
    scene->addChild(clip);
    eng::Sprite* sprite = eng::Sprite::createWithTexture(twoColourTexture(160, 80));
    sprite->setPosition(100, 50);
    clip->addChild(sprite);
    frame();
    EXPECT_TRUE(near(at(60, 40), kRed));
    EXPECT_TRUE(near(at(105, 40), kGreen));
    EXPECT_TRUE(near(at(40, 40), kBlack));
    EXPECT_TRUE(near(at(120, 40), kBlack));
    EXPECT_TRUE(near(at(80, 70), kBlack));
}

// Pictures placed edge to edge at fractional positions share each pixel column once: a
// translucent row shows neither a doubled column nor a gap.
TEST_F(SdlRendererTest, SpritesLaidEdgeToEdgeNeitherOverlapNorLeaveGaps) {
    eng::Scene* scene = runScene();
    eng::Texture2D* white = eng::Texture2D::createBlank(
        10, 10, eng::Texture2D::PixelFormat::RGBA8888, Color4B(255, 255, 255, 128));
    // Both the distance between tiles and, through the scale of kStep / 10 on a 10 px picture,
    // their width. Neighbours therefore meet exactly, at fractions of a pixel: 20.35, 33.65, 46.95
    // and so on.
    constexpr float kStep = 13.3f;
    for (int i = 0; i < 10; ++i) {
        eng::Sprite* tile = eng::Sprite::createWithTexture(white);
        tile->setAnchorPoint({0.0f, 0.0f});
        tile->setPosition(20.35f + kStep * static_cast<float>(i), 40.6f);
        tile->setScale(kStep / 10.0f);
        // Every other tile is mirrored, so flipped and unflipped pictures must round their shared
        // edge the same way.
        tile->setFlippedX(i % 2 == 1);
        scene->addChild(tile);
    }
    frame();
    // Runs over columns 22 to 150, leaving out the ends of the row, which reaches from 20.35 to
    // 153.35. White at alpha 128 over black gives 128; a column drawn twice would give about 192
    // and a gap 0, both far beyond the slack of 2.
    for (int x = 22; x < 20 + static_cast<int>(10 * kStep) - 2; ++x) {
        EXPECT_TRUE(near(at(static_cast<float>(x), 47.0f), Color4B(128, 128, 128, 255), 2))
            << "column " << x;
    }
}

// SDL keeps a copy's tint on the texture; another sprite or a progress timer drawing the same
// texture shows its own.
TEST_F(SdlRendererTest, TintsBelongToEachDrawing) {
    eng::Scene* scene = runScene();
    eng::Texture2D* white =
        eng::Texture2D::createBlank(20, 20, eng::Texture2D::PixelFormat::RGBA8888, kWhite);
    eng::Sprite* red = eng::Sprite::createWithTexture(white);
    red->setColor(eng::Color3B{255, 0, 0});
    red->setPosition(30, 50);
    eng::Sprite* plain = eng::Sprite::createWithTexture(white);
    plain->setPosition(70, 50);
    // The timer wraps a sprite of its own on the shared texture; at 100 percent its whole picture
    // shows, so its middle can be sampled like that of a sprite.
    eng::ProgressTimer* timer = eng::ProgressTimer::create(eng::Sprite::createWithTexture(white));
    timer->setType(eng::ProgressTimer::Type::Radial);
    timer->setPercentage(100.0f);
    timer->setPosition(110, 50);
    eng::Sprite* blue = eng::Sprite::createWithTexture(white);
    blue->setColor(eng::Color3B{0, 0, 255});
    blue->setPosition(150, 50);
    // The untinted sprite comes right after the red one, so a tint left behind on the texture
    // would show up in it.
    for (eng::Node* node : std::initializer_list<eng::Node*>{red, plain, timer, blue}) {
        scene->addChild(node);
    }
    frame();
    EXPECT_TRUE(near(at(30, 50), kRed));
    EXPECT_TRUE(near(at(70, 50), kWhite));
    EXPECT_TRUE(near(at(110, 50), kWhite));
    EXPECT_TRUE(near(at(150, 50), kBlue));
}

TEST_F(SdlRendererTest, FadeFillsTheLetterboxedViewOnly) {
    // SHOW_ALL takes the smaller of the two scales, min(200 / 100, 100 / 100) = 1, and centres the
    // design: it fills window x 50 to 150. The points below are window positions, not design
    // points.
    eng::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(
        100, 100, eng::ResolutionPolicy::SHOW_ALL);
    eng::Scene* scene = runScene();
    scene->addChild(eng::ColorLayer::create(kWhite, 100, 100));
    // The loop is stepped without frame() so that the fade goes over the finished picture before
    // it is read back. Blue at alpha 128 over white leaves 127 of red and green and the full 255
    // of blue.
    eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    renderer->fillScreen(Color4B(0, 0, 255, 128));
    readBack();
    // The 100 × 100 design fills the middle of the 200 × 100 window; the bars stay black.
    EXPECT_TRUE(near(at(100, 50), Color4B(127, 127, 255, 255), 4));
    // Close to the corner of the view, to show that the fade reaches its edges.
    EXPECT_TRUE(near(at(55, 5), Color4B(127, 127, 255, 255), 4));
    EXPECT_TRUE(near(at(20, 50), kBlack));
    EXPECT_TRUE(near(at(180, 50), kBlack));
}

TEST_F(SdlRendererTest, AdditiveSpritesAddLight) {
    eng::Scene* scene = runScene();
    scene->addChild(eng::ColorLayer::create(Color4B(0, 200, 0, 255), kWidth, kHeight));
    eng::Texture2D* red = eng::Texture2D::createBlank(40, 40, eng::Texture2D::PixelFormat::RGBA8888,
                                                      Color4B(255, 0, 0, 128));
    eng::Sprite* plain = eng::Sprite::createWithTexture(red);
    plain->setPosition(50, 50);
    eng::Sprite* additive = eng::Sprite::createWithTexture(red);
    additive->setPosition(150, 50);
    additive->setBlendFunc(eng::BlendFunc::ADDITIVE);
    scene->addChild(plain);
    scene->addChild(additive);
    frame();
    // Plain blending keeps 127/255 of the background, so green drops from 200 to about 100.
    // Additive blending keeps the background whole and adds the same 128 of red.
    EXPECT_TRUE(near(at(50, 50), Color4B(128, 100, 0, 255), 4));
    EXPECT_TRUE(near(at(150, 50), Color4B(128, 200, 0, 255), 4));
}

TEST_F(SdlRendererTest, OpacityAndColourTintTheSprite) {
    eng::Scene* scene = runScene();
    eng::Texture2D* white =
        eng::Texture2D::createBlank(40, 40, eng::Texture2D::PixelFormat::RGBA8888, kWhite);
    eng::Sprite* sprite = eng::Sprite::createWithTexture(white);
    sprite->setPosition(100, 50);
    sprite->setColor(eng::Color3B{255, 0, 0});
    sprite->setOpacity(128);
    scene->addChild(sprite);
    frame();
    // White times the red tint is (255, 0, 0); at opacity 128 over black, half of it remains.
    EXPECT_TRUE(near(at(100, 50), Color4B(128, 0, 0, 255), 4));
}

TEST_F(SdlRendererTest, ProgressTimerShowsItsVisiblePart) {
    eng::Scene* scene = runScene();
    eng::Sprite* bar = eng::Sprite::createWithTexture(
        eng::Texture2D::createBlank(100, 20, eng::Texture2D::PixelFormat::RGBA8888, kBlue));
    eng::ProgressTimer* timer = eng::ProgressTimer::create(bar);
    timer->setType(eng::ProgressTimer::Type::Bar);
    // A midpoint on the left edge and a change rate in x alone make the bar grow to the right at
    // full height. 25 percent of 100 px shows x 50 to 75, so 60 is inside and 85 is past the end.
    timer->setMidpoint({0.0f, 0.5f});
    timer->setBarChangeRate({1.0f, 0.0f});
    timer->setPercentage(25.0f);
    timer->setPosition(100, 50);
    scene->addChild(timer);
    frame();
    // The bar spans x 50..150; a quarter of it shows from the left.
    EXPECT_TRUE(near(at(60, 50), kBlue));
    EXPECT_TRUE(near(at(85, 50), kBlack));
}

TEST_F(SdlRendererTest, RenderTargetsKeepWhatIsDrawnIntoThem) {
    eng::Scene* scene = runScene();
    eng::RenderTexture* target = stampedTarget(*renderer, 40, 20, kRed);
    ASSERT_NE(target, nullptr);

    eng::Image* image = target->newImage();
    ASSERT_NE(image, nullptr);
    const auto& data = image->getData();
    // Image rows run from the top, so the stamp fills rows 10 to 19 of the 20 and its middle is at
    // row 15, byte (15 * 40 + 5) * 4 = 2420.
    auto pixel = [&](int x, int yFromTop) {
        const std::size_t i = (static_cast<std::size_t>(yFromTop) * 40 + x) * 4;
        return Color4B(data[i], data[i + 1], data[i + 2], data[i + 3]);
    };
    EXPECT_TRUE(near(pixel(5, 15), kRed));  // the stamp sits at the bottom left
    EXPECT_TRUE(near(pixel(30, 5), kBlue));
    // The test must give up the image newImage() returned. `data` refers into it, so pixel() must
    // not be called after this.
    image->release();

    // Centred here, the 40 × 20 target spans x 80 to 120 and y 40 to 60, with the stamp at x 80 to
    // 90 and y 40 to 50. Red at (85, 45) shows that the target is drawn the right way up.
    target->setPosition(100, 50);
    scene->addChild(target);
    frame();
    EXPECT_TRUE(near(at(85, 45), kRed));
    EXPECT_TRUE(near(at(110, 55), kBlue));
}

TEST_F(SdlRendererTest, FramesThatDoNotDrawTheScreenLeaveTheLastPictureAndStillRun) {
    eng::Scene* scene = runScene();
    eng::Sprite* sprite = eng::Sprite::createWithTexture(
        eng::Texture2D::createBlank(20, 20, eng::Texture2D::PixelFormat::RGBA8888, kRed));
    sprite->setPosition(50, 50);
    scene->addChild(sprite);
    // A drawn frame comes first, so there is a picture that the undrawn frame can be seen to leave
    // alone.
    frame();
    ASSERT_TRUE(renderer->drewLastFrame());
    ASSERT_TRUE(near(at(50, 50), kRed));

    renderer->setDrawsScreen(false);
    // The sprite moves while drawing is off: the scene is now ahead of the screen, and a frame
    // that drew after all would show red at 150.
    sprite->setPosition(150, 50);
    int commandsRun = 0;
    // A queued command must run once even though its frame draws nothing, since game logic may
    // wait on it.
    renderer->addCustomCommand([&commandsRun] { ++commandsRun; });
    frame();
    EXPECT_FALSE(renderer->drewLastFrame());
    EXPECT_FALSE(renderer->drawsPixels());
    EXPECT_EQ(commandsRun, 1);
    EXPECT_TRUE(near(at(50, 50), kRed));
    EXPECT_TRUE(near(at(150, 50), kBlack));

    // Render targets are still drawn into outside the drawn frames.
    eng::RenderTexture* target = stampedTarget(*renderer, 10, 10, kGreen);
    ASSERT_NE(target, nullptr);
    eng::Image* image = target->newImage();
    ASSERT_NE(image, nullptr);
    const auto& data = image->getData();
    // The 10 × 10 stamp covers the whole target, so the first pixel is already green and no blue
    // is left.
    EXPECT_TRUE(near(Color4B(data[0], data[1], data[2], data[3]), kGreen));
    image->release();

    // With drawing on again, the next frame shows the sprite where it was moved in the meantime
    // and clears its old place.
    renderer->setDrawsScreen(true);
    frame();
    EXPECT_TRUE(renderer->drewLastFrame());
    EXPECT_TRUE(near(at(50, 50), kBlack));
    EXPECT_TRUE(near(at(150, 50), kRed));
}

TEST_F(SdlRendererTest, TrueTypeLabelsDrawTheirGlyphsInTheirColour) {
    const std::string face = "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf";
    // The font belongs to the system and may not be installed; the test is then skipped, not
    // failed.
    if (!std::filesystem::exists(face)) {
        GTEST_SKIP() << "no " << face;
    }
    eng::Scene* scene = runScene();
    eng::Label* label = eng::Label::createWithTTF("HH", face, 40);
    ASSERT_NE(label, nullptr);
    label->setColor(eng::Color3B{255, 0, 0});
    label->setPosition(100, 50);
    scene->addChild(label);
    frame();
    int red = 0;
    int other = 0;
    for (float y = 0; y < kHeight; ++y) {
        for (float x = 0; x < kWidth; ++x) {
            const Color4B c = at(x, y);
            // Dark reds from the smoothed glyph edges, such as (100, 0, 0), count as neither.
            // `other` catches green or blue anywhere on the screen, which a label drawn in its
            // white or with wrong channels would leave.
            if (c.r > 200 && c.g < 30 && c.b < 30) {
                ++red;
            } else if (c.g > 30 || c.b > 30) {
                ++other;
            }
        }
    }
    // Two bold capitals of 40 px cover hundreds of pixels, all within the label's box.
    EXPECT_GT(red, 200);
    EXPECT_EQ(other, 0);
    const eng::Rect box = label->getBoundingBox();
    // Three pixels outside the box at half height, to show that the glyphs do not spill over its
    // sides.
    EXPECT_TRUE(near(at(box.getMinX() - 3, box.getMidY()), kBlack));
    EXPECT_TRUE(near(at(box.getMaxX() + 3, box.getMidY()), kBlack));
}

TEST_F(SdlRendererTest, BitmapLabelsDrawTheirGlyphsFromThePage) {
    // A page whose top-left 20 x 30 block is the glyph "A", white; the rest transparent.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("bolo-fnt-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    std::vector<unsigned char> rgba(64 * 64 * 4, 0);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 20; ++x) {
            // Sets the four channels of one pixel to 255, opaque white, so that the label's colour
            // shows unchanged once multiplied in.
            std::fill_n(&rgba[(static_cast<std::size_t>(y) * 64 + x) * 4], 4, 255);
        }
    }
    eng::Image page;
    ASSERT_TRUE(page.initWithRawData(64, 64, rgba));
    ASSERT_TRUE(page.saveToFile((root / "page.png").string(), false));
    std::FILE* fnt = std::fopen((root / "test.fnt").string().c_str(), "w");
    ASSERT_NE(fnt, nullptr);
    // Glyph 65 is "A", 20 px wide with an advance of 22, so the second "A" starts at x 22 and ends
    // at 42.
    std::fputs(
        "info face=\"Test\" size=32\ncommon lineHeight=40 base=32 scaleW=64 scaleH=64 pages=1\n"
        "page id=0 file=\"page.png\"\nchars count=1\n"
        "char id=65 x=0 y=0 width=20 height=30 xoffset=0 yoffset=2 xadvance=22 page=0\n",
        fnt);
    // Closed before the label is made, so that the buffered text has reached the file by the time
    // it is read.
    std::fclose(fnt);
    // The label asks for "test.fnt" by name alone, so the root must be set before it is created.
    eng::FileUtils::getInstance().setResourceRoot(root.string());

    eng::Scene* scene = runScene();
    eng::Label* label = eng::Label::createWithBMFont("test.fnt", "AA");
    ASSERT_NE(label, nullptr);
    label->setColor(eng::Color3B{0, 0, 255});
    label->setPosition(100, 50);
    scene->addChild(label);
    frame();
    const eng::Rect box = label->getBoundingBox();
    // Two glyphs side by side, a gap of two pixels between them.
    EXPECT_TRUE(near(at(box.getMinX() + 10, box.getMidY()), kBlue));
    // Relative to the box, 10 is the middle of the first glyph (0 to 20), 32 that of the second
    // (22 to 42), and 21 lies in the gap.
    EXPECT_TRUE(near(at(box.getMinX() + 32, box.getMidY()), kBlue));
    EXPECT_TRUE(near(at(box.getMinX() + 21, box.getMidY()), kBlack));
    // Drops the FileUtils that points at this directory before the directory is removed, so later
    // tests do not look there.
    eng::FileUtils::destroyInstance();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

// The test keeps no reference to the texture, so taking the sprite out of the scene lets it go;
// after the next frame the renderer's count must be back at zero. `sprite` must not be used after
// its removal.
TEST_F(SdlRendererTest, UploadsGoWhenTheirTexturesDie) {
    eng::Scene* scene = runScene();
    eng::Sprite* sprite = eng::Sprite::createWithTexture(
        eng::Texture2D::createBlank(8, 8, eng::Texture2D::PixelFormat::RGBA8888, kRed));
    sprite->setPosition(100, 50);
    scene->addChild(sprite);
    frame();
    EXPECT_EQ(renderer->textures().size(), 1u);
    sprite->removeFromParent();
    frame();
    EXPECT_EQ(renderer->textures().size(), 0u);
}

TEST_F(SdlRendererTest, ChangedPixelsAreUploadedAgain) {
    eng::Scene* scene = runScene();
    eng::Texture2D* texture =
        eng::Texture2D::createBlank(8, 8, eng::Texture2D::PixelFormat::RGBA8888, kRed);
    eng::Sprite* sprite = eng::Sprite::createWithTexture(texture);
    sprite->setPosition(100, 50);
    // Enlarges the 8 px picture to 32 px, so the sampled middle is well away from its edges.
    sprite->setScale(4.0f);
    scene->addChild(sprite);
    frame();
    EXPECT_TRUE(near(at(100, 50), kRed));
    // A reference to the texture's own bytes, edited in place: red goes to 0 and blue to 255,
    // while green and alpha stay as they are.
    std::vector<unsigned char>& rgba = texture->editPixels();
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 0;
        rgba[i + 2] = 255;
    }
    // Writing through the reference tells nobody, so this call has to follow the edit for the next
    // frame to upload the pixels again.
    texture->notePixelsChanged();
    frame();
    EXPECT_TRUE(near(at(100, 50), kBlue));
}

}  // namespace
}  // namespace platform::test
