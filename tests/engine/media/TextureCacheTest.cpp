/*
 * Exercises the shared TextureCache with pictures written to a temporary resource root and with
 * images built in memory. File pictures are found through the "hd" search path and shared by full
 * path, with only their size read at first; images are kept under a key chosen by the caller. The
 * tests also follow a texture's lifetime through purging, removal and destruction of the director,
 * and check that each failure gives null and a single warning.
 */
#include "engine/base/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/media/Image.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "tests/engine/support/SpriteSheetFiles.h"
#include "tests/common/TemporaryDirectory.h"
#include "tests/engine/support/WarningCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using eng::Image;
using eng::Texture2D;
using eng::TextureCache;

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils::getInstance().setResourceRoot(root.withSlash());
        eng::FileUtils::getInstance().setSearchPaths({"hd"});
    }
    // Destroying the director empties the cache, and draining the pool afterwards releases what
    // the test autoreleased, so the next test starts clean.
    void TearDown() override {
        eng::Director::destroyInstance();
        eng::FileUtils::destroyInstance();
        eng::AutoreleasePool::shared().drain();
    }

    // Creates missing parent folders, then returns the full path so that a test can overwrite the
    // file or look for it in a warning.
    std::string picture(const std::string& relative, int width, int height) {
        const std::string path = (root.path() / relative).string();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(eng::test::writePng(path, width, height));
        return path;
    }

    test_common::TemporaryDirectory root;
    eng::test::WarningCapture warnings;
};

TEST_F(TextureCacheTest, FileTexturesAreFoundThroughSearchPathsAndSharedByFullPath) {
    picture("hd/button.png", 30, 20);
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* byName = cache->addImage("button.png");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->getPixelsWide(), 30);
    EXPECT_EQ(byName->getPixelsHigh(), 20);
    EXPECT_EQ(byName->getContentSize(), eng::Size(30, 20));
    // Both spellings lead to the same file, so the second add returns the existing texture and the
    // count stays at one.
    EXPECT_EQ(cache->addImage("hd/button.png"), byName);
    EXPECT_EQ(cache->getTextureForKey("button.png"), byName);
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_TRUE(warnings.lines().empty()) << warnings.text();
}

TEST_F(TextureCacheTest, FileTexturesReadTheHeaderFirstAndDecodeOnDemand) {
    picture("hd/big.png", 64, 48);
    Texture2D* texture = TextureCache::getInstance()->addImage("big.png");
    ASSERT_NE(texture, nullptr);
    // The size is known already, but the pixels are decoded only when loadPixels is called.
    EXPECT_FALSE(texture->hasPixels());
    ASSERT_TRUE(texture->loadPixels());
    EXPECT_EQ(texture->getPixels().size(), 64u * 48u * 4u);
    // Index 3 is the fourth byte of the first pixel. The value 200 shows that alpha comes from the
    // file and is not filled in as opaque.
    EXPECT_EQ(texture->getPixels()[3], 200);
}

TEST_F(TextureCacheTest, APictureReplacedBySomethingElseKeepsTheSizeLayoutWasGiven) {
    const std::string path = picture("hd/swap.png", 10, 10);
    Texture2D* texture = TextureCache::getInstance()->addImage("swap.png");
    ASSERT_NE(texture, nullptr);
    // The cache has already given out a width of 10, so a 12 wide picture must be refused when the
    // pixels are loaded. Accepting it would change a size that layout has already used.
    eng::test::writePng(path, 12, 10);
    EXPECT_FALSE(texture->loadPixels());
    EXPECT_EQ(texture->getPixelsWide(), 10);
    ASSERT_EQ(warnings.lines().size(), 1u) << warnings.text();
    EXPECT_NE(warnings.lines()[0].find(path), std::string::npos);
}

TEST_F(TextureCacheTest, ImagesAreKeptUnderTheirKeyWithTheirPixels) {
    Image* first = Image::createWithRawData(2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    Image* second = Image::createWithRawData(1, 1, {9, 9, 9, 9});
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* original = cache->addImage(first, "player-7");
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->getPixels(), first->getData());
    // Keeps the first texture alive after the cache replaces it, so it can be examined below.
    eng::RefPtr<Texture2D> held(original);

    // A new picture for the same key must not be answered with the old one.
    Texture2D* replaced = cache->addImage(second, "player-7");
    ASSERT_NE(replaced, nullptr);
    EXPECT_NE(replaced, original);
    EXPECT_EQ(cache->getTextureForKey("player-7"), replaced);
    // Replacing the entry leaves the old texture itself unchanged for those who still hold it.
    EXPECT_EQ(held->getPixelsWide(), 2);
    EXPECT_EQ(cache->getKeyForTexture(replaced), "player-7");
}

TEST_F(TextureCacheTest, RemovingUnusedTexturesKeepsTheHeldOnes) {
    picture("hd/a.png", 4, 4);
    picture("hd/b.png", 4, 4);
    TextureCache* cache = TextureCache::getInstance();
    eng::RefPtr<Texture2D> held(cache->addImage("a.png"));
    cache->addImage("b.png");
    // Releases pending pool references, which could otherwise keep b.png in use during the purge.
    eng::AutoreleasePool::shared().drain();

    eng::Director::getInstance()->purgeCachedData();
    EXPECT_EQ(cache->getTextureForKey("a.png"), held.get());
    EXPECT_EQ(cache->getTextureForKey("b.png"), nullptr);

    // Unlike the purge, this drops held textures from the cache too; the holder's reference keeps
    // the texture itself valid.
    cache->removeAllTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
    EXPECT_EQ(held->getPixelsWide(), 4);
}

// The cache is fetched again after the director is destroyed, because the earlier pointer may no
// longer be valid.
TEST_F(TextureCacheTest, EachDirectorStartsWithAnEmptyCache) {
    picture("hd/a.png", 4, 4);
    ASSERT_NE(TextureCache::getInstance()->addImage("a.png"), nullptr);
    eng::Director::destroyInstance();
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, MissingOrBrokenPicturesGiveNullAndOneWarningNamingTheFile) {
    std::filesystem::create_directories(root.path() / "hd");
    // The file is found but cannot be read as a picture, so this fails at a later point than
    // absent.png.
    std::ofstream(root.path() / "hd" / "broken.png") << "not a picture";
    for (const std::string name : {"absent.png", "broken.png"}) {
        warnings.clear();
        EXPECT_EQ(TextureCache::getInstance()->addImage(name), nullptr) << name;
        ASSERT_EQ(warnings.lines().size(), 1u) << warnings.text();
        EXPECT_NE(warnings.lines()[0].find(name), std::string::npos) << warnings.text();
    }
    warnings.clear();
    // A null image has no file to name, so the warning must carry the key instead.
    EXPECT_EQ(TextureCache::getInstance()->addImage(nullptr, "nobody"), nullptr);
    ASSERT_EQ(warnings.lines().size(), 1u) << warnings.text();
    EXPECT_NE(warnings.lines()[0].find("nobody"), std::string::npos);
    // Failed adds must leave no entry behind, or a later lookup would find a texture that was
    // never loaded.
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

}  // namespace
