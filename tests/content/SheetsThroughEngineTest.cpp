// Every shipped sheet loads through the engine's sprite-frame cache, in both texture sets,
// with every frame the manifest names at its size.
#include "engine/base/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "tools/content/Manifest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The test changes the resource root and search paths of the shared FileUtils, so both shared
// objects are destroyed afterwards to keep those settings from other tests. The pool is drained
// last, so that whatever the two calls hand to it goes too.
class SheetsThroughEngine : public ::testing::Test {
protected:
    void TearDown() override {
        eng::Director::destroyInstance();
        eng::FileUtils::destroyInstance();
        eng::AutoreleasePool::shared().drain();
    }
};

TEST_F(SheetsThroughEngine, EverySheetLoadsWithItsFramesInBothSets) {
    const auto manifest = content::Manifest::read(BOLO_SOURCE_DIR "/data/manifest");
    // The manifest gives sizes for the first set; a 10x20 frame must measure 20x40 in the second.
    const struct {
        const char* directory;
        float scale;
    } sets[] = {{"textures_high_definition", 1}, {"textures_ultra_high_definition", 2}};
    eng::FileUtils::getInstance().setResourceRoot(BOLO_RESOURCES_DIR);
    for (const auto& set : sets) {
        SCOPED_TRACE(set.directory);
        // The search order the game uses for this set.
        eng::FileUtils::getInstance().setSearchPaths(
            {"data", "fonts", "share", "media_android", set.directory});
        for (const auto& sheet : manifest.sheets) {
            SCOPED_TRACE(sheet.name);
            auto& cache = *eng::SpriteFrameCache::getInstance();
            // The sheet name carries no set directory, so the search paths above decide which
            // set's file is opened.
            ASSERT_TRUE(cache.addSpriteFramesWithFile(sheet.name));
            for (const auto& entry : sheet.frames) {
                for (const auto& name : entry.names()) {
                    // The cache is emptied after each sheet, so a name found here comes from this
                    // sheet and this set, not from an earlier one.
                    const eng::SpriteFrame* frame = cache.findSpriteFrame(name);
                    ASSERT_NE(frame, nullptr) << name;
                    ASSERT_NE(frame->getTexture(), nullptr) << name;
                    EXPECT_FLOAT_EQ(frame->getOriginalSize().width, entry.size.width * set.scale)
                        << name;
                    EXPECT_FLOAT_EQ(frame->getOriginalSize().height, entry.size.height * set.scale)
                        << name;
                    // A frame may touch the edge of its texture but not pass it.
                    EXPECT_LE(frame->getRect().getMaxX(), frame->getTexture()->getPixelsWide())
                        << name;
                    EXPECT_LE(frame->getRect().getMaxY(), frame->getTexture()->getPixelsHigh())
                        << name;
                }
            }
            // Atlases are large: drop each before the next is decoded.
            cache.removeSpriteFrames();
            // Must follow the removal of the frames, since a texture that a cached frame still
            // refers to is not unused.
            eng::TextureCache::getInstance()->removeUnusedTextures();
            eng::AutoreleasePool::shared().drain();
        }
    }
}

}  // namespace
