/*
 * Tests drawing into a RenderTexture, reading it back as an Image, showing it on stage and saving
 * it to disk. The fixture's renderer logs its calls by name, so tests can compare the exact order
 * of target, frame and sprite calls, and it answers read requests with rows that can be told
 * apart. Some tests remove the renderer to see what a target gives without one. Images from
 * newImage belong to the caller and have to be released.
 */
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/media/Image.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture2D.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tests/engine/support/RecordingRenderer.h"
#include "tests/common/TemporaryDirectory.h"
#include "tests/engine/support/WarningCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace {

using eng::Image;
using eng::Rect;
using eng::RenderTexture;
using eng::Size;
using Strings = std::vector<std::string>;

// Hands back a picture whose rows are numbered, to show which way up it arrives.
class NumberedRowsRenderer : public eng::test::RecordingRenderer {
public:
    void readRenderTarget(const eng::Texture2D& target, std::vector<unsigned char>& rgba) override {
        rgba.clear();
        for (int row = 0; row < target.getPixelsHigh(); ++row) {
            for (int column = 0; column < target.getPixelsWide(); ++column) {
                // The red byte carries the row, with row 0 first and alpha full. The byte is
                // enough for the small targets read here; it would wrap after 256 rows.
                rgba.insert(rgba.end(), {static_cast<unsigned char>(row), 0, 0, 255});
            }
        }
    }
};

class RenderTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils::getInstance().setWritablePath(writable.withSlash());
        director = eng::Director::getInstance();
        director->setOpenGLView(eng::GLView::createWithRect("test", Rect(0, 0, 480, 320)));
        auto recording = std::make_unique<NumberedRowsRenderer>();
        renderer = recording.get();
        director->setRenderer(std::move(recording));
        scene = eng::Scene::create();
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60.0f);
        // Setting up the scene takes a frame of its own, and its calls would otherwise stand at
        // the head of each expected list.
        renderer->calls.clear();
        texture = eng::Texture2D::createBlank(64, 64, eng::Texture2D::PixelFormat::RGBA8888,
                                              eng::Color4B());
    }
    void TearDown() override {
        eng::Director::destroyInstance();
        eng::FileUtils::destroyInstance();
        eng::AutoreleasePool::shared().drain();
    }

    test_common::TemporaryDirectory writable;
    eng::test::WarningCapture warnings;
    eng::Director* director = nullptr;
    NumberedRowsRenderer* renderer = nullptr;
    eng::Scene* scene = nullptr;
    eng::Texture2D* texture = nullptr;
};

TEST_F(RenderTextureTest, ASpriteDrawnIntoItIsReadBackWithinTheNextFrame) {
    // The usual capture: a copy of a sprite, drawn into a texture of its truncated size, read
    // by a custom command.
    auto* original = eng::Sprite::createWithTexture(texture, Rect(0, 0, 30.7f, 20.2f));
    auto* copy = eng::Sprite::createWithSpriteFrame(original->getSpriteFrame());
    const Size size = copy->getContentSize();
    RenderTexture* target =
        RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    ASSERT_NE(target, nullptr);
    // A sprite is anchored at its centre, so half its size puts its bottom left corner on the
    // target's origin.
    copy->setPosition(size.width / 2, size.height / 2);
    // An ordinary sprite on stage, which marks in the call list where the scene itself is drawn.
    scene->addChild(eng::Sprite::createWithTexture(texture));

    target->begin();
    copy->visit(*renderer, eng::AffineTransform::identity());
    target->end();
    eng::RefPtr<Image> captured;
    // The command waits for the frame, as the null check below shows. It captures locals by
    // reference, so they have to live until that frame has run.
    renderer->addCustomCommand([&] {
        renderer->calls.push_back("read");
        captured = target->newImage(true);
        captured->release();  // the command owns the new image; the handle keeps it
    });
    EXPECT_EQ(captured, nullptr);

    director->mainLoop(1.0f / 60.0f);
    // The target is finished before the frame begins, and the read comes after the scene's sprite
    // but before the frame ends.
    EXPECT_EQ(renderer->calls, (Strings{"beginTarget", "sprite", "endTarget", "beginFrame",
                                        "sprite", "endFrame commands", "read", "endFrame"}));
    ASSERT_NE(captured, nullptr);
    EXPECT_EQ(captured->getWidth(), 30);
    EXPECT_EQ(captured->getHeight(), 20);
    EXPECT_EQ(captured->getDataLength(), 30u * 20u * 4u);
    // newImage hands over one reference and the RefPtr adds another; the release in the command
    // leaves the handle's own.
    EXPECT_EQ(captured->getReferenceCount(), 1u);
    // First row at the top.
    EXPECT_EQ(captured->getData().front(), 0);
    EXPECT_EQ(captured->getData().back(), 255);
    // Four bytes from the end is the red of the last pixel, and so the number of the last of the
    // 20 rows.
    EXPECT_EQ(captured->getData()[captured->getDataLength() - 4], 19);
}

TEST_F(RenderTextureTest, UnflippedImagesStartWithTheBottomRow) {
    RenderTexture* target = RenderTexture::create(4, 3);
    Image* image = target->newImage(false);
    ASSERT_NE(image, nullptr);
    // The renderer delivers row 0 first, but without the flip the image starts with the last of
    // its 3 rows, number 2.
    EXPECT_EQ(image->getData().front(), 2);
    EXPECT_EQ(image->getData()[image->getDataLength() - 4], 0);
    image->release();
}

TEST_F(RenderTextureTest, HeadlessContentIsTheLastClearColour) {
    // The recording renderer is replaced by none, so the renderer member isn't used again in this
    // test.
    director->setRenderer(nullptr);
    RenderTexture* target = RenderTexture::create(3, 2);
    Image* blank = target->newImage();
    // Before any clear the content is transparent black, 4 zero bytes for each of the 6 pixels.
    EXPECT_EQ(blank->getData(), std::vector<unsigned char>(3 * 2 * 4, 0));
    blank->release();

    target->beginWithClear(1.0f, 0.5f, 0.0f, 1.0f);
    EXPECT_TRUE(target->isDrawing());
    target->end();
    EXPECT_FALSE(target->isDrawing());
    Image* cleared = target->newImage();
    EXPECT_EQ(cleared->getWidth(), 3);
    for (std::size_t i = 0; i < cleared->getDataLength(); i += 4) {
        EXPECT_EQ(cleared->getData()[i], 255);
        // 0.5 of 255 is 127.5, which has to be rounded up and not cut off.
        EXPECT_EQ(cleared->getData()[i + 1], 128);
        EXPECT_EQ(cleared->getData()[i + 2], 0);
        EXPECT_EQ(cleared->getData()[i + 3], 255);
    }
    cleared->release();
}

TEST_F(RenderTextureTest, BeginAndEndPairUpAndAStrayEndDoesNothing) {
    RenderTexture* target = RenderTexture::create(8, 8);
    // No begin came before this, so it must leave no trace in the call list.
    target->end();
    target->beginWithClear(0, 0, 0, 0);
    scene->addChild(target);
    // Visiting the target while it is being drawn into must not draw its own texture into itself;
    // no sprite call appears.
    target->visit(*renderer, eng::AffineTransform::identity());
    target->end();
    target->end();
    EXPECT_EQ(renderer->calls, (Strings{"beginTarget clear", "endTarget"}));
}

TEST_F(RenderTextureTest, OnStageItShowsItsTextureOverItsContent) {
    RenderTexture* target = RenderTexture::create(40, 10);
    target->setPosition(100, 100);
    scene->addChild(target);
    EXPECT_EQ(target->getContentSize(), Size(40, 10));
    // The position is the centre: 100 less half of 40 gives 80, and 100 less half of 10 gives 95.
    EXPECT_EQ(target->getBoundingBox(), Rect(80, 95, 40, 10));
    renderer->sprites.clear();
    director->mainLoop(1.0f / 60.0f);
    ASSERT_EQ(renderer->sprites.size(), 1u);
    EXPECT_EQ(renderer->sprites[0].texture, target->getTexture());
    // The quad is in the target's own space and so starts at the origin, wherever the target
    // stands.
    EXPECT_EQ(renderer->sprites[0].quad, Rect(0, 0, 40, 10));
}

TEST_F(RenderTextureTest, SavesIntoTheWritableDirectoryByExtension) {
    director->setRenderer(nullptr);
    RenderTexture* target = RenderTexture::create(6, 4);
    target->clear(0, 0, 1, 1);
    for (const std::string name : {"share_score.png", "share_score.jpg"}) {
        ASSERT_TRUE(target->saveToFile(name, true)) << warnings.text();
        const auto file = writable.path() / name;
        ASSERT_TRUE(std::filesystem::exists(file)) << name;
        eng::RefPtr<Image> read = Image::createWithImageFile(file.string());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->getWidth(), 6);
        EXPECT_EQ(read->getHeight(), 4);
        // The target was cleared to blue, the third byte of the first pixel. The loose bound
        // allows for the losses of JPEG.
        EXPECT_GT(read->getData()[2], 200) << name;
    }
    // An extension that can't be written is refused before a file is created.
    EXPECT_FALSE(target->saveToFile("cover.bmp"));
    EXPECT_FALSE(std::filesystem::exists(writable.path() / "cover.bmp"));
}

TEST_F(RenderTextureTest, ImpossibleSizesGiveNullWithAWarning) {
    // A zero width, a negative height and a width beyond what a texture may have.
    for (const auto& [width, height] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{20000, 2}}) {
        warnings.clear();
        EXPECT_EQ(RenderTexture::create(width, height), nullptr) << width << "x" << height;
        EXPECT_EQ(warnings.lines().size(), 1u) << warnings.text();
    }
}

}  // namespace
