/*
 * Tests which picture a Sprite shows, where it lies inside the sprite's box and what quad reaches
 * the renderer. The fixture writes a small sprite sheet with a plain, a trimmed and a rotated
 * frame and loads it into the frame cache, so tests create sprites by frame name. Most checks put
 * one sprite on stage, run a frame and compare the recorded quad. As sprites keep their quad
 * between frames, several tests change one input at a time and look at the very next frame.
 */
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tests/common/TemporaryDirectory.h"
#include "tests/engine/support/RecordingRenderer.h"
#include "tests/engine/support/SpriteSheetFiles.h"
#include "tests/engine/support/WarningCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using eng::Rect;
using eng::Size;
using eng::Sprite;
using eng::Vec2;
using eng::test::frameEntry;

class SpriteTest : public ::testing::Test {
protected:
    // The resource root and the files have to be in place before the sheet is loaded by its
    // relative name. A failed ASSERT here keeps the test body from running on a half-built
    // fixture.
    void SetUp() override {
        eng::FileUtils::getInstance().setResourceRoot(root.withSlash());
        ASSERT_TRUE(eng::test::writePng((root.path() / "sheet.png").string(), 64, 64));
        ASSERT_TRUE(eng::test::writePng((root.path() / "splash.png").string(), 40, 30));
        root.write("ui.plist",
                   eng::test::sheetPlist(
                       frameEntry("plain.png", "{{0,0},{10,20}}", "{0,0}", false, "{10,20}") +
                           frameEntry("trimmed.png", "{{10,0},{8,6}}", "{1,-2}", false, "{12,14}") +
                           frameEntry("turned.png", "{{20,0},{16,4}}", "{0,0}", true, "{16,4}"),
                       eng::test::textureMetadata("sheet.png")));
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui.plist"));

        auto* director = eng::Director::getInstance();
        director->setOpenGLView(eng::GLView::createWithRect("test", Rect(0, 0, 480, 320)));
        auto recording = std::make_unique<eng::test::RecordingRenderer>();
        renderer = recording.get();
        director->setRenderer(std::move(recording));
        scene = eng::Scene::create();
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60.0f);
    }
    void TearDown() override {
        eng::Director::destroyInstance();
        eng::FileUtils::destroyInstance();
        eng::AutoreleasePool::shared().drain();
    }

    // The quad of the only sprite drawn in the next frame.
    eng::SpriteQuad drawnQuad() {
        renderer->sprites.clear();
        eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
        // EXPECT and not ASSERT, which can't be used in a function that returns a value. That is
        // why the empty case still needs an answer below.
        EXPECT_EQ(renderer->sprites.size(), 1u);
        return renderer->sprites.empty() ? eng::SpriteQuad() : renderer->sprites.front();
    }

    test_common::TemporaryDirectory root;
    eng::test::WarningCapture warnings;
    eng::test::RecordingRenderer* renderer = nullptr;
    eng::Scene* scene = nullptr;
};

TEST_F(SpriteTest, ContentSizeAndBoundingBoxComeFromTheFramesOriginalSize) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(12, 14));
    sprite->setPosition(100, 50);
    // The untrimmed size of 12 by 14 counts, not the 8 by 6 stored. Around (100, 50) that starts
    // at (94, 43); doubled in scale, at (88, 36).
    EXPECT_EQ(sprite->getBoundingBox(), Rect(94, 43, 12, 14));
    sprite->setScale(2.0f);
    EXPECT_EQ(sprite->getBoundingBox(), Rect(88, 36, 24, 28));
    // The trimmed picture sits at its offset from the centre of the original.
    EXPECT_EQ(sprite->getPictureRect(), Rect(3, 2, 8, 6));

    sprite->setSpriteFrame("plain.png");
    EXPECT_EQ(sprite->getContentSize(), Size(10, 20));
    EXPECT_EQ(sprite->getSpriteFrameName(), "plain.png");
}

TEST_F(SpriteTest, FlipsMirrorThePictureInsideAnUnchangedBoundingBox) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    scene->addChild(sprite);
    const Rect box = sprite->getBoundingBox();

    eng::SpriteQuad quad = drawnQuad();
    EXPECT_EQ(quad.quad, Rect(3, 2, 8, 6));
    // Texture rows count downwards, so the picture's bottom left corner is at the left edge and
    // the largest y of its block, (10, 6).
    EXPECT_EQ(quad.texturePointAt(0, 0), Vec2(10, 6));

    sprite->setFlippedX(true);
    sprite->setFlippedY(true);
    EXPECT_EQ(sprite->getBoundingBox(), box);
    quad = drawnQuad();
    // The gaps on either side change places. Across, 12 - 3 - 8 leaves 1; upwards, 14 - 2 - 6
    // leaves 6.
    EXPECT_EQ(quad.quad, Rect(1, 6, 8, 6));
    EXPECT_TRUE(quad.flippedX);
    EXPECT_TRUE(quad.flippedY);
    // The quad's bottom-left corner now shows the picture's top-right pixel.
    EXPECT_EQ(quad.texturePointAt(0, 0), Vec2(18, 0));
    EXPECT_NE(sprite->describe().find("frame=\"trimmed.png\" flipX flipY"), std::string::npos)
        << sprite->describe();
}

TEST_F(SpriteTest, ARotatedFrameMapsItsCornersOntoTheTurnedBlock) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("turned.png");
    scene->addChild(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 4));
    const eng::SpriteQuad quad = drawnQuad();
    EXPECT_TRUE(quad.rotated);
    // The rectangle keeps the upright size of 16 by 4 although the block in the sheet is 4 by 16;
    // the turn is applied when corners are mapped.
    EXPECT_EQ(quad.textureRect, Rect(20, 0, 16, 4));
    // Stored turned clockwise in a block 4 wide and 16 high.
    EXPECT_EQ(quad.texturePointAt(0, 0), Vec2(20, 0));
    // Going right along the picture's width means going down the sheet by 16.
    EXPECT_EQ(quad.texturePointAt(1, 0), Vec2(20, 16));
    // Going up the picture's height means going right in the sheet by 4.
    EXPECT_EQ(quad.texturePointAt(0, 1), Vec2(24, 0));
    EXPECT_EQ(quad.texturePointAt(1, 1), Vec2(24, 16));
}

TEST_F(SpriteTest, TheDrawnQuadCarriesTheWorldTransformCascadedColourAndBlend) {
    auto* parent = eng::Node::create();
    parent->setPosition(30, 40);
    parent->setRotation(90);
    // Colour and opacity cascade separately, so both have to be switched on for the parent to tint
    // and fade its child.
    parent->setCascadeColorEnabled(true);
    parent->setCascadeOpacityEnabled(true);
    parent->setColor({255, 128, 0});
    parent->setOpacity(128);
    scene->addChild(parent);
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    sprite->setColor({128, 255, 255});
    sprite->setScale(2.0f, 3.0f);
    sprite->setBlendFunc(eng::BlendFunc::ADDITIVE);
    parent->addChild(sprite);

    const eng::SpriteQuad quad = drawnQuad();
    EXPECT_EQ(quad.nodeToWorld, sprite->getNodeToWorldTransform());
    // Each channel is the product of parent and child over 255: red 255 × 128 gives 128, green 128
    // × 255 gives 128, blue 0 × 255 gives 0. The opacity is the parent's 128, as the child is
    // opaque.
    EXPECT_EQ(quad.color, eng::Color4B(128, 128, 0, 128));
    EXPECT_EQ(quad.blend, eng::BlendFunc::ADDITIVE);
    EXPECT_EQ(quad.texture, sprite->getTexture());
    EXPECT_EQ(quad.textureRect, Rect(0, 0, 10, 20));
}

// The sprite keeps what it drew from its frame between frames; every way of changing the
// picture must still show in the next frame.
TEST_F(SpriteTest, ThePictureDrawnFollowsEveryChangeOfTheFrame) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    scene->addChild(sprite);
    EXPECT_EQ(drawnQuad().textureRect, Rect(0, 0, 10, 20));

    sprite->setSpriteFrame("trimmed.png");
    eng::SpriteQuad quad = drawnQuad();
    EXPECT_EQ(quad.textureRect, Rect(10, 0, 8, 6));
    EXPECT_EQ(quad.quad, Rect(3, 2, 8, 6));

    // A frame of the sprite's own, edited in place while shown.
    eng::SpriteFrame* own = eng::SpriteFrame::createWithTexture(
        sprite->getTexture(), Rect(0, 0, 10, 20), false, Vec2(), Size(10, 20));
    sprite->setSpriteFrame(own);
    EXPECT_EQ(drawnQuad().textureRect, Rect(0, 0, 10, 20));
    // Each change drawn on its own, so that each must reach the picture by itself.
    own->setRect(Rect(20, 0, 6, 4));
    quad = drawnQuad();
    EXPECT_EQ(quad.textureRect, Rect(20, 0, 6, 4));
    // The centre of the 10 by 20 original is (5, 10); less half of 6 by 4 that gives (2, 8).
    EXPECT_EQ(quad.quad, Rect(2, 8, 6, 4));
    own->setOffset(Vec2(1, 2));
    // The offset (1, 2) is added to the last place, (2, 8).
    EXPECT_EQ(drawnQuad().quad, Rect(3, 10, 6, 4));
    own->setOriginalSize(Size(14, 20));
    // A width of 14 moves the centre from x 5 to 7, so the picture shifts right by 2.
    EXPECT_EQ(drawnQuad().quad, Rect(5, 10, 6, 4));
    own->setRotated(true);
    EXPECT_TRUE(drawnQuad().rotated);
    auto* other = eng::Texture2D::createBlank(8, 8, eng::Texture2D::PixelFormat::RGBA8888,
                                              eng::Color4B(0, 0, 0, 255));
    own->setTexture(other);
    EXPECT_EQ(drawnQuad().texture, other);

    // A bare rectangle carries no trimming, so the picture fills the sprite from its origin and
    // the offset set earlier no longer counts.
    sprite->setTextureRect(Rect(1, 1, 4, 4));
    quad = drawnQuad();
    EXPECT_EQ(quad.textureRect, Rect(1, 1, 4, 4));
    EXPECT_EQ(quad.quad, Rect(0, 0, 4, 4));

    // A flip after the frame change lands on the new picture's mirrored place.
    sprite->setSpriteFrame("trimmed.png");
    sprite->setFlippedX(true);
    EXPECT_EQ(drawnQuad().quad, Rect(1, 2, 8, 6));
}

// The drawn quad is kept between frames; a change of colour (the sprite's own or one
// cascaded from its parent), flips or blend shows in the very next frame, and undoing it too.
TEST_F(SpriteTest, TheDrawnQuadFollowsColourFlipsAndBlendFromFrameToFrame) {
    auto* parent = eng::Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    scene->addChild(parent);
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    parent->addChild(sprite);
    const eng::SpriteQuad plain = drawnQuad();
    EXPECT_EQ(plain.color, eng::Color4B(255, 255, 255, 255));
    EXPECT_EQ(plain.quad, Rect(3, 2, 8, 6));

    parent->setOpacity(51);
    EXPECT_EQ(drawnQuad().color, eng::Color4B(255, 255, 255, 51));
    parent->setColor({0, 255, 0});
    EXPECT_EQ(drawnQuad().color, eng::Color4B(0, 255, 0, 51));
    // The opacities multiply, so 0 on the sprite hides it whatever the parent has, while the
    // colour still comes through.
    sprite->setOpacity(0);
    EXPECT_EQ(drawnQuad().color, eng::Color4B(0, 255, 0, 0));
    sprite->setOpacity(255);
    // Turning off the colour cascade restores white but leaves the parent's opacity of 51, which
    // cascades on its own.
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(drawnQuad().color, eng::Color4B(255, 255, 255, 51));

    sprite->setFlippedX(true);
    eng::SpriteQuad quad = drawnQuad();
    EXPECT_TRUE(quad.flippedX);
    EXPECT_EQ(quad.quad, Rect(1, 2, 8, 6));
    // A flipped picture follows a content size changed after the flip.
    sprite->setContentSize(Size(20, 14));
    // The mirrored place depends on the width: 20 - 3 - 8 is 9, where a width of 12 gave 1. The
    // height is unchanged, and so is y.
    EXPECT_EQ(drawnQuad().quad, Rect(9, 2, 8, 6));
    // Size and flip are both put back, so that the quad can be compared with the first one.
    sprite->setContentSize(Size(12, 14));
    sprite->setFlippedX(false);
    quad = drawnQuad();
    EXPECT_FALSE(quad.flippedX);
    EXPECT_EQ(quad.quad, plain.quad);

    sprite->setBlendFunc(eng::BlendFunc::ADDITIVE);
    EXPECT_EQ(drawnQuad().blend, eng::BlendFunc::ADDITIVE);
    sprite->setBlendFunc(plain.blend);
    EXPECT_EQ(drawnQuad().blend, plain.blend);
    // Frames made elsewhere in the meantime leave this sprite's picture as it was.
    eng::SpriteFrame::createWithTexture(sprite->getTexture(), Rect(0, 0, 2, 2));
    EXPECT_EQ(drawnQuad().textureRect, plain.textureRect);
}

TEST_F(SpriteTest, EveryCreationFormShowsTheRightPicture) {
    Sprite* fromFile = Sprite::create("splash.png");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getContentSize(), Size(40, 30));
    EXPECT_EQ(fromFile->getSpriteFrameName(), "splash.png");
    EXPECT_EQ(fromFile->getAnchorPoint(), Vec2(0.5f, 0.5f));

    Sprite* part = Sprite::create("splash.png", Rect(5, 5, 10, 8));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize(), Size(10, 8));
    // A part of a file and the whole of it share one texture; the second creation doesn't load
    // another copy.
    EXPECT_EQ(part->getTexture(), fromFile->getTexture());

    eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage("sheet.png");
    Sprite* fromTexture = Sprite::createWithTexture(texture);
    EXPECT_EQ(fromTexture->getContentSize(), Size(64, 64));
    EXPECT_EQ(fromTexture->getSpriteFrameName(), "");
    Sprite* fromRect = Sprite::createWithTexture(texture, Rect(0, 0, 16, 4), true);
    EXPECT_TRUE(fromRect->isTextureRectRotated());

    eng::SpriteFrame* cached = eng::SpriteFrameCache::getInstance()->findSpriteFrame("plain.png");
    Sprite* fromFrame = Sprite::createWithSpriteFrame(cached);
    // Shared, so that a copy made from this sprite's frame shows the same picture.
    EXPECT_EQ(fromFrame->getSpriteFrame(), cached);
    EXPECT_EQ(Sprite::createWithSpriteFrame(fromFrame->getSpriteFrame())->getSpriteFrameName(),
              "plain.png");

    // The frame is shared with the cache, so changing the rectangle has to give the sprite a frame
    // of its own. Editing the shared one would alter plain.png for all its users.
    fromFrame->setTextureRect(Rect(0, 0, 5, 5));
    EXPECT_EQ(cached->getRect(), Rect(0, 0, 10, 20));
    EXPECT_EQ(fromFrame->getContentSize(), Size(5, 5));

    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), Size());
    // A sprite without a picture is valid: it has no size and no frame until one is set.
    EXPECT_EQ(empty->getSpriteFrame(), nullptr);
    empty->setSpriteFrame(cached);
    EXPECT_EQ(empty->getContentSize(), Size(10, 20));
    EXPECT_TRUE(warnings.lines().empty()) << warnings.text();
}

TEST_F(SpriteTest, AnEmptySpriteDrawsNothing) {
    scene->addChild(Sprite::create());
    // The drawnQuad helper expects a sprite to be recorded, so the frame is run by hand here.
    renderer->sprites.clear();
    eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_TRUE(renderer->sprites.empty());
}

TEST_F(SpriteTest, MissingPicturesAndFramesGiveNullWithOneWarning) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        Sprite* (*make)();
    };
    const Case cases[] = {
        {"absent.png", [] { return Sprite::create("absent.png"); }},
        {"absent_frame.png", [] { return Sprite::createWithSpriteFrameName("absent_frame.png"); }},
    };
    for (const Case& c : cases) {
        warnings.clear();
        EXPECT_EQ(c.make(), nullptr) << c.name;
        ASSERT_EQ(warnings.lines().size(), 1u) << warnings.text();
        EXPECT_NE(warnings.lines()[0].find(c.name), std::string::npos) << warnings.text();
    }
    // Without a frame there is nothing to show, and the result is null, not an empty sprite as
    // from create without arguments.
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);

    // An unknown name leaves the shown frame as it was.
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    sprite->setSpriteFrame("absent_frame.png");
    EXPECT_EQ(sprite->getSpriteFrameName(), "plain.png");
}

}  // namespace
