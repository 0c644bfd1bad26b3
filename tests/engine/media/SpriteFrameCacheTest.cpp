/*
 * Loads sprite sheets from a temporary resource root and checks which frames the shared
 * SpriteFrameCache then holds. A test writes a plist, adds it through the cache, and looks frames
 * up by name, while captured warnings show what was reported. Sheets and pictures are found
 * through the "hd" search path that the fixture sets up, and frames share the texture kept by
 * TextureCache. Cache, director and file utilities are process-wide, so the fixture tears them
 * down after each test.
 */
#include "engine/base/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "tests/engine/support/SpriteSheetFiles.h"
#include "tests/common/TemporaryDirectory.h"
#include "tests/engine/support/WarningCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using eng::Rect;
using eng::Size;
using eng::SpriteFrame;
using eng::SpriteFrameCache;
using eng::Vec2;
using eng::test::frameEntry;
using eng::test::sheetPlist;
using eng::test::textureMetadata;

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    // The search path is relative to the resource root, so "ui.plist" is found as hd/ui.plist. The
    // 64 by 64 picture sets the bounds that sheet frames must fit in, and expectFrames checks for
    // that same size.
    void SetUp() override {
        eng::FileUtils::getInstance().setResourceRoot(root.withSlash());
        eng::FileUtils::getInstance().setSearchPaths({"hd"});
        std::filesystem::create_directories(root.path() / "hd");
        ASSERT_TRUE(eng::test::writePng((root.path() / "hd" / "sheet.png").string(), 64, 64));
    }
    // The director goes first, which empties the caches while the file utilities still exist.
    // Draining the pool last releases what the test autoreleased, so nothing is carried into the
    // next test.
    void TearDown() override {
        eng::Director::destroyInstance();
        eng::FileUtils::destroyInstance();
        eng::AutoreleasePool::shared().drain();
    }

    // Writes below hd, where the search path finds it. Writing the same name again replaces the
    // sheet on disk but does not touch what the cache has loaded.
    void writeSheet(const std::string& name, const std::string& frames,
                    const std::string& texture = "sheet.png") {
        root.write("hd/" + name, sheetPlist(frames, textureMetadata(texture)));
    }
    // Looked up on each call, so a test that destroys the director does not go on using a
    // reference to the earlier cache.
    SpriteFrameCache& cache() { return *SpriteFrameCache::getInstance(); }

    test_common::TemporaryDirectory root;
    eng::test::WarningCapture warnings;
};

struct ExpectedFrame {
    const char* name;
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size originalSize;
};

// Uses findSpriteFrame and names the frame in any failure. A failed ASSERT leaves only this
// helper: the remaining frames go unchecked, but the calling test carries on.
void expectFrames(SpriteFrameCache& cache, const std::vector<ExpectedFrame>& expected) {
    for (const ExpectedFrame& want : expected) {
        SCOPED_TRACE(want.name);
        SpriteFrame* frame = cache.findSpriteFrame(want.name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getRect(), want.rect);
        EXPECT_EQ(frame->isRotated(), want.rotated);
        EXPECT_EQ(frame->getOffset(), want.offset);
        EXPECT_EQ(frame->getOriginalSize(), want.originalSize);
        ASSERT_NE(frame->getTexture(), nullptr);
        EXPECT_EQ(frame->getTexture()->getContentSize(), Size(64, 64));
    }
}

// Covers a plain frame, one trimmed out of a larger picture and one stored on its side. The
// rotated frame keeps the rectangle as written, 16 by 4, without swapping width and height.
TEST_F(SpriteFrameCacheTest, SheetFramesKeepRectRotationOffsetAndSourceSize) {
    writeSheet("ui.plist",
               frameEntry("plain.png", "{{0,0},{10,20}}", "{0,0}", false, "{10,20}") +
                   frameEntry("trimmed.png", "{{10, 0}, {8, 6}}", "{1,-2}", false, "{12,14}") +
                   frameEntry("turned.png", "{{20,0},{16,4}}", "{0.5,0}", true, "{18,4}"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("ui.plist"));
    expectFrames(cache(), {
                              {"plain.png", Rect(0, 0, 10, 20), false, Vec2(), Size(10, 20)},
                              {"trimmed.png", Rect(10, 0, 8, 6), false, Vec2(1, -2), Size(12, 14)},
                              {"turned.png", Rect(20, 0, 16, 4), true, Vec2(0.5f, 0), Size(18, 4)},
                          });
    EXPECT_EQ(cache().findSpriteFrame("trimmed.png")->getName(), "trimmed.png");
    // The offset moves the trimmed part away from the centre of the original: x is (12 - 8) / 2 +
    // 1 = 3 and y is (14 - 6) / 2 - 2 = 2.
    EXPECT_EQ(cache().findSpriteFrame("trimmed.png")->getTrimmedRectInOriginal(), Rect(3, 2, 8, 6));
    EXPECT_TRUE(warnings.lines().empty()) << warnings.text();
}

// The keys differ from those of the other form, but the frame must come out the same way.
// spriteSize and spriteSourceSize hold different values here, so taking the original size from the
// wrong key would give 5 by 7 instead of 9 by 9.
TEST_F(SpriteFrameCacheTest, TheLaterKeyFormReadsTheSameAndAddsAliases) {
    const std::string frames =
        "<key>new.png</key><dict>"
        "<key>textureRect</key><string>{{2,3},{5,7}}</string>"
        "<key>spriteOffset</key><string>{-1,1}</string>"
        "<key>textureRotated</key><true/>"
        "<key>spriteSourceSize</key><string>{9,9}</string>"
        "<key>spriteSize</key><string>{5,7}</string>"
        "<key>aliases</key><array><string>alias.png</string></array>"
        "</dict>";
    root.write("hd/later.plist",
               sheetPlist(frames,
                          "<key>format</key><integer>3</integer>"
                          "<key>realTextureFileName</key><string>sheet.png</string>"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("later.plist"));
    expectFrames(cache(), {{"new.png", Rect(2, 3, 5, 7), true, Vec2(-1, 1), Size(9, 9)}});
    // Comparing pointers shows that the alias leads to the same frame object, not to an equal
    // copy.
    EXPECT_EQ(cache().findSpriteFrame("alias.png"), cache().findSpriteFrame("new.png"));
}

// The sheet added last wins for a shared name. The first sheet still counts as loaded although one
// of its frames was overridden, so adding it again succeeds without putting the old frame back.
TEST_F(SpriteFrameCacheTest, ALaterSheetOverridesAFrameAndReloadingTheEarlierOneChangesNothing) {
    writeSheet("first.plist",
               frameEntry("shared.png", "{{0,0},{4,4}}", "{0,0}", false, "{4,4}") +
                   frameEntry("only_first.png", "{{4,0},{4,4}}", "{0,0}", false, "{4,4}"));
    writeSheet("second.plist", frameEntry("shared.png", "{{8,8},{6,6}}", "{0,0}", false, "{6,6}"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("first.plist"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("second.plist"));
    EXPECT_EQ(cache().findSpriteFrame("shared.png")->getRect(), Rect(8, 8, 6, 6));
    // Reading the file again here would bring back the rectangle {0,0,4,4}.
    ASSERT_TRUE(cache().addSpriteFramesWithFile("first.plist"));
    EXPECT_EQ(cache().findSpriteFrame("shared.png")->getRect(), Rect(8, 8, 6, 6));
    EXPECT_NE(cache().findSpriteFrame("only_first.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, AddingALoadedSheetAgainDoesNotReadItAgain) {
    writeSheet("ui.plist", frameEntry("a.png", "{{0,0},{4,4}}", "{0,0}", false, "{4,4}"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("ui.plist"));
    SpriteFrame* first = cache().findSpriteFrame("a.png");
    // Rewritten on disk: a second add that read the file would see the new rectangle, and a
    // name that reaches the same file through a folder counts as the same sheet.
    writeSheet("ui.plist", frameEntry("a.png", "{{1,1},{2,2}}", "{0,0}", false, "{2,2}"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("ui.plist"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("hd/ui.plist"));
    // The same pointer means the frame was neither rebuilt nor replaced by either add.
    EXPECT_EQ(cache().findSpriteFrame("a.png"), first);
    EXPECT_TRUE(cache().isSpriteFramesWithFileLoaded("ui.plist"));

    // Once a frame of it is gone the sheet is read afresh.
    cache().removeSpriteFrameByName("a.png");
    // Losing one frame is enough for the sheet to stop counting as loaded; otherwise the next add
    // would return early and the frame would stay missing.
    EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded("ui.plist"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("ui.plist"));
    EXPECT_EQ(cache().findSpriteFrame("a.png")->getRect(), Rect(1, 1, 2, 2));
}

// The name is looked up twice but reported once, so code that asks for a missing frame repeatedly
// does not flood the log.
TEST_F(SpriteFrameCacheTest, AMissingFrameIsNullWithOneWarningNamingIt) {
    EXPECT_EQ(cache().getSpriteFrameByName("nowhere_0001.png"), nullptr);
    EXPECT_EQ(cache().getSpriteFrameByName("nowhere_0001.png"), nullptr);
    ASSERT_EQ(warnings.lines().size(), 1u) << warnings.text();
    EXPECT_NE(warnings.lines()[0].find("\"nowhere_0001.png\""), std::string::npos);
}

// Adding a frame also sets the name on the frame object itself. Without a rectangle the frame
// covers the whole 64 by 64 texture.
TEST_F(SpriteFrameCacheTest, FramesAddedByCodeTakeTheirNameAndReplaceOlderOnes) {
    eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage("sheet.png");
    SpriteFrame* whole = SpriteFrame::createWithTexture(texture);
    cache().addSpriteFrame(whole, "player-42");
    EXPECT_EQ(cache().getSpriteFrameByName("player-42"), whole);
    EXPECT_EQ(whole->getName(), "player-42");
    EXPECT_EQ(whole->getRect(), Rect(0, 0, 64, 64));
    SpriteFrame* other = SpriteFrame::createWithTexture(texture, Rect(0, 0, 8, 8));
    // Unlike adding a loaded sheet again, adding a frame under a used name takes effect at once.
    cache().addSpriteFrame(other, "player-42");
    EXPECT_EQ(cache().getSpriteFrameByName("player-42"), other);
}

TEST_F(SpriteFrameCacheTest, PurgingDropsOnlyUnheldFramesAndThenTheirTextures) {
    writeSheet("ui.plist", frameEntry("a.png", "{{0,0},{4,4}}", "{0,0}", false, "{4,4}") +
                               frameEntry("b.png", "{{4,0},{4,4}}", "{0,0}", false, "{4,4}"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("ui.plist"));
    // This reference is what makes a.png count as in use; b.png is left with no holder but the
    // cache.
    eng::RefPtr<SpriteFrame> held(cache().findSpriteFrame("a.png"));
    // References still waiting in the pool could otherwise keep b.png in use during the purge.
    eng::AutoreleasePool::shared().drain();

    eng::Director::getInstance()->purgeCachedData();
    EXPECT_EQ(cache().findSpriteFrame("a.png"), held.get());
    EXPECT_EQ(cache().findSpriteFrame("b.png"), nullptr);
    // The held frame still refers to the sheet's texture, so the texture has to survive as well.
    EXPECT_EQ(eng::TextureCache::getInstance()->getTextureCount(), 1u);

    held.reset();
    // A single purge must clear both caches. That works only if frames are dropped before
    // textures, because a frame still in the cache would keep its texture in use.
    eng::Director::getInstance()->purgeCachedData();
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
    EXPECT_EQ(eng::TextureCache::getInstance()->getTextureCount(), 0u);
    // The sheet must not count as loaded after its frames were purged, or this add would do
    // nothing and b.png would stay missing.
    EXPECT_TRUE(cache().addSpriteFramesWithFile("ui.plist"));
    EXPECT_NE(cache().findSpriteFrame("b.png"), nullptr);
}

// Both the frames and the record of loaded sheets must go with the director. If only the frames
// went, adding the sheet again would be skipped.
TEST_F(SpriteFrameCacheTest, EachDirectorStartsWithAnEmptyCache) {
    writeSheet("ui.plist", frameEntry("a.png", "{{0,0},{4,4}}", "{0,0}", false, "{4,4}"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("ui.plist"));
    eng::Director::destroyInstance();
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
    EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded("ui.plist"));
}

// A sheet is refused as a whole when its file, its structure or its texture is unusable. For a
// texture problem the warning names the picture, not the plist, since that is the file to look at.
TEST_F(SpriteFrameCacheTest, BadSheetsAddNothingAndWarnOnceNamingTheFile) {
    const std::string good = frameEntry("a.png", "{{0,0},{4,4}}", "{0,0}", false, "{4,4}");
    struct Case {
        const char* file;
        std::string text;
        // The name the warning must contain.
        const char* named;
    };
    const std::vector<Case> cases = {
        {"absent.plist", "", "absent.plist"},
        {"broken.plist", "<plist><dict><key>frames</key><dict>", "broken.plist"},
        {"empty.plist", " ", "empty.plist"},
        {"list.plist", "<plist><array><string>x</string></array></plist>", "list.plist"},
        {"noframes.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>",
         "noframes.plist"},
        {"framesarray.plist", "<plist><dict><key>frames</key><array/></dict></plist>",
         "framesarray.plist"},
        {"notexture.plist", sheetPlist(good, textureMetadata("gone.png")), "gone.png"},
        {"badtexture.plist", sheetPlist(good, textureMetadata("junk.png")), "junk.png"},
    };
    // Exists and starts like a PNG but cannot be decoded, whereas gone.png is not there at all.
    root.write("hd/junk.png", "\x89PNG but not really");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A case with empty text writes no file, which is how the absent sheet is set up;
        // empty.plist holds a single space for that reason.
        if (!c.text.empty()) {
            root.write(std::string("hd/") + c.file, c.text);
        }
        // Cleared for each case so that the count of one below belongs to this sheet alone.
        warnings.clear();
        EXPECT_FALSE(cache().addSpriteFramesWithFile(c.file));
        EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
        EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded(c.file));
        ASSERT_EQ(warnings.lines().size(), 1u) << warnings.text();
        EXPECT_NE(warnings.lines()[0].find(c.named), std::string::npos) << warnings.text();
    }
}

// Bad frames do not sink the sheet. Five are refused: a rectangle with a number missing, a
// negative width, one past the right edge (60 + 8 = 68 > 64), one past the edge in height once
// turned (30 + 40 = 70 > 64), and one with letters for numbers.
TEST_F(SpriteFrameCacheTest, UnreadableFramesAreLeftOutWithOneWarningAndTheRestLoad) {
    writeSheet("mixed.plist",
               frameEntry("bad_rect.png", "{{0,0},{4}}", "{0,0}", false, "{4,4}") +
                   frameEntry("fine.png", "{{0,0},{4,4}}", "{0,0}", false, "{4,4}") +
                   frameEntry("negative.png", "{{0,0},{-4,4}}", "{0,0}", false, "{4,4}") +
                   frameEntry("outside.png", "{{60,0},{8,4}}", "{0,0}", false, "{8,4}") +
                   // Fits unrotated, but stored on its side it is 40 high.
                   frameEntry("turned_outside.png", "{{0,30},{40,4}}", "{0,0}", true, "{40,4}") +
                   frameEntry("words.png", "{{a,b},{c,d}}", "{0,0}", false, "{4,4}"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("mixed.plist"));
    EXPECT_EQ(cache().getSpriteFrameCount(), 1u);
    EXPECT_NE(cache().findSpriteFrame("fine.png"), nullptr);
    ASSERT_EQ(warnings.lines().size(), 1u) << warnings.text();
    EXPECT_NE(warnings.lines()[0].find("mixed.plist"), std::string::npos);
    // The one warning gives the sheet, the number of frames left out and at least the name
    // bad_rect.png.
    EXPECT_NE(warnings.lines()[0].find("5 frame(s)"), std::string::npos) << warnings.text();
    EXPECT_NE(warnings.lines()[0].find("bad_rect.png"), std::string::npos) << warnings.text();
}

// The two pictures named atlas.png differ in width, so the width tells which one was loaded: 8 for
// the one beside the sheet, 16 for the one in the search path.
TEST_F(SpriteFrameCacheTest, TheTextureIsLookedForBesideTheSheetAndDefaultsToItsName) {
    root.write("other/atlas.plist",
               sheetPlist(frameEntry("x.png", "{{0,0},{2,2}}", "{0,0}", false, "{2,2}"), ""));
    ASSERT_TRUE(eng::test::writePng((root.path() / "other" / "atlas.png").string(), 8, 8));
    // A same-named picture in the search path must lose to the one beside the sheet.
    ASSERT_TRUE(eng::test::writePng((root.path() / "hd" / "atlas.png").string(), 16, 16));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("other/atlas.plist"));
    EXPECT_EQ(cache().findSpriteFrame("x.png")->getTexture()->getPixelsWide(), 8);
}

}  // namespace
