/*
 * Checks that a texture owns its renderer data and that its pixel version changes when the pixels
 * are filled or reported as edited.
 */
#include "engine/media/Image.h"
#include "engine/media/Texture2D.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using eng::Texture2D;

// Counts destructions in the caller's variable, which must outlive the texture.
struct Upload : eng::TextureRendererData {
    explicit Upload(int& destroyed) : destroyed_(destroyed) {}
    ~Upload() override { ++destroyed_; }
    int& destroyed_;
};

TEST(Texture2DTest, RendererDataGoesWithTheTextureOrWhenReplaced) {
    int destroyed = 0;
    auto* texture = new Texture2D();
    ASSERT_TRUE(texture->initBlank(2, 2, Texture2D::PixelFormat::RGBA8888, eng::Color4B()));
    texture->setRendererData(std::make_unique<Upload>(destroyed));
    texture->setRendererData(std::make_unique<Upload>(destroyed));
    // Replacing destroys only the first upload; the second lives until the texture is released.
    EXPECT_EQ(destroyed, 1);
    EXPECT_NE(texture->getRendererData(), nullptr);
    texture->release();
    EXPECT_EQ(destroyed, 2);
}

TEST(Texture2DTest, PixelsVersionMovesWhenPixelsMayChange) {
    auto* texture = new Texture2D();
    const std::uint64_t empty = texture->getPixelsVersion();
    ASSERT_TRUE(texture->initBlank(2, 2, Texture2D::PixelFormat::RGBA8888, eng::Color4B()));
    const std::uint64_t blank = texture->getPixelsVersion();
    EXPECT_NE(blank, empty);
    texture->editPixels()[0] = 7;
    // Follows the write, so that whoever compares versions sees the edited pixels as new.
    texture->notePixelsChanged();
    EXPECT_NE(texture->getPixelsVersion(), blank);
    texture->release();
}

}  // namespace
