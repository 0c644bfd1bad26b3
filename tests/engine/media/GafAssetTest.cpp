/*
 * These tests write a GAF descriptor, a plist sheet and a PNG into a temporary resource root and
 * load the descriptor through GafAsset. The fixture prepares one valid descriptor, and each test
 * alters a copy or single fields of it before turning it into text. Loading goes through the
 * FileUtils, Director and SpriteFrameCache singletons, so the fixture sets the resource root first
 * and tears shared state down afterwards. Missing frames leave a usable asset, whereas a bad
 * descriptor gives null, with one warning in both cases.
 */
#include "engine/media/GafAsset.h"

#include "engine/base/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "tests/engine/support/GafFiles.h"
#include "tests/common/TemporaryDirectory.h"
#include "tests/engine/support/WarningCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using eng::GafAsset;
using eng::test::GafText;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Members are destroyed only after TearDown, in reverse order, so the directory still exists while
// the singletons are taken down.
class GafAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before any load, because the tests pass names relative to this root.
        eng::FileUtils::getInstance().setResourceRoot(root.withSlash());
        ASSERT_TRUE(eng::test::writePng((root.path() / "flip.png").string(), 200, 30));
        root.write("flip.plist", eng::test::numberedFrameSheet(30));
        // Thirty frames match the thirty in the sheet. The end of a sequence is exclusive, so
        // "tail" from 25 to 30 covers frames 25 to 29 and reaches exactly the last one.
        good.frames = eng::test::numberedFrames(30);
        good.sequences = "<dict>" + eng::test::sequenceEntry("start", 0, 10) +
                         eng::test::sequenceEntry("tail", 25, 30) + "</dict>";
    }
    void TearDown() override {
        // Clears the process-wide objects, so that the resource root and loaded frames of one test
        // do not carry over into the next.
        eng::Director::destroyInstance();
        eng::FileUtils::destroyInstance();
        eng::AutoreleasePool::shared().drain();
    }

    test_common::TemporaryDirectory root;
    eng::test::WarningCapture warnings;
    GafText good;
};

TEST_F(GafAssetTest, ReadsTheDescriptorAndTakesItsFramesFromItsSheets) {
    // The descriptor lies in a subfolder while flip.plist lies in the root, so this also shows
    // that the sheet name need not be found beside the descriptor.
    root.write("share/hand.gaf", good.plist());
    GafAsset* asset = GafAsset::create("share/hand.gaf");
    ASSERT_NE(asset, nullptr) << warnings.text();
    // The speed, size and sheet list are GafText's own values, since SetUp fills in only the
    // frames and sequences.
    EXPECT_EQ(asset->getFps(), 10.0);
    EXPECT_EQ(asset->getSize(), eng::Size(100, 50));
    EXPECT_THAT(asset->getSheets(), ElementsAre("flip.plist"));
    ASSERT_EQ(asset->getFrameCount(), 30u);
    EXPECT_EQ(asset->getFrameNames()[19], "f19.png");
    EXPECT_TRUE(eng::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("flip.plist"));
    // Compares pointers: the asset must hand out the very frame object the cache holds, not an
    // equal copy.
    EXPECT_EQ(asset->getFrame(19),
              eng::SpriteFrameCache::getInstance()->findSpriteFrame("f19.png"));
    // Valid indices are 0 to 29, so 30 is the first one out of range and gives null.
    EXPECT_EQ(asset->getFrame(30), nullptr);
    const GafAsset::Sequence* tail = asset->findSequence("tail");
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->start, 25u);
    EXPECT_EQ(tail->end, 30u);
    EXPECT_EQ(asset->findSequence("cycle"), nullptr);
    EXPECT_TRUE(warnings.lines().empty()) << warnings.text();
}

// Only f0.png is in the sheet. The asset is still made, the unknown frames are null, and the two
// misses share one warning that gives their number and names the first.
TEST_F(GafAssetTest, FramesNoSheetHasDrawNothingAndAreWarnedAboutOnce) {
    good.frames =
        "<array><string>f0.png</string><string>gone.png</string>"
        "<string>also_gone.png</string></array>";
    // The fixture's sequences reach up to frame 30 and would be refused with only three frames, so
    // they are replaced by an empty dictionary, which is accepted.
    good.sequences = "<dict/>";
    root.write("hand.gaf", good.plist());
    GafAsset* asset = GafAsset::create("hand.gaf");
    ASSERT_NE(asset, nullptr);
    EXPECT_NE(asset->getFrame(0), nullptr);
    EXPECT_EQ(asset->getFrame(1), nullptr);
    ASSERT_EQ(warnings.lines().size(), 1u) << warnings.text();
    EXPECT_THAT(warnings.lines()[0], HasSubstr("\"hand.gaf\""));
    EXPECT_THAT(warnings.lines()[0], HasSubstr("2 frame(s)"));
    EXPECT_THAT(warnings.lines()[0], HasSubstr("\"gone.png\""));
}

// Each broken descriptor must give null and exactly one warning that names the file.
TEST_F(GafAssetTest, AMissingOrMalformedDescriptorGivesNoAssetAndOneWarning) {
    // Works on a copy of the valid descriptor, so a case differs from it only in the field its
    // lambda changes and no change leaks into the next case.
    auto with = [this](auto change) {
        GafText text = good;
        change(text);
        return text.plist();
    };
    const struct {
        const char* label;
        std::string content;  // empty: no file at all
    } cases[] = {
        {"missing file", ""},
        {"not a property list", "fps = 10"},
        {"array root", "<plist><array><real>10</real></array></plist>"},
        {"empty fps", with([](GafText& t) { t.fps = "<string/>"; })},
        {"fps 0", with([](GafText& t) { t.fps = "<real>0</real>"; })},
        {"fps as text", with([](GafText& t) { t.fps = "<string>10</string>"; })},
        {"negative width", with([](GafText& t) { t.width = "<integer>-1</integer>"; })},
        {"height as text", with([](GafText& t) { t.height = "<string>50</string>"; })},
        {"sheets not an array", with([](GafText& t) { t.sheets = "<string>flip.plist</string>"; })},
        {"sheet not a name", with([](GafText& t) { t.sheets = "<array><true/></array>"; })},
        {"no frames", with([](GafText& t) { t.frames = "<array/>"; })},
        {"frame not a name",
         with([](GafText& t) { t.frames = "<array><integer>1</integer></array>"; })},
        {"sequences not a dictionary", with([](GafText& t) { t.sequences = "<array/>"; })},
        {"sequence not a dictionary", with([](GafText& t) {
             t.sequences = "<dict><key>start</key><integer>0</integer></dict>";
         })},
        {"empty sequence", with([](GafText& t) {
             // With an exclusive end, 4 to 4 holds no frame at all.
             t.sequences = "<dict>" + eng::test::sequenceEntry("start", 4, 4) + "</dict>";
         })},
        {"end past the frames", with([](GafText& t) {
             // There are 30 frames, so 30 is the largest end allowed, as "tail" uses it, and 31 is
             // one too many.
             t.sequences = "<dict>" + eng::test::sequenceEntry("start", 0, 31) + "</dict>";
         })},
        {"negative start", with([](GafText& t) {
             t.sequences = "<dict>" + eng::test::sequenceEntry("start", -1, 3) + "</dict>";
         })},
        {"fractional end", with([](GafText& t) {
             // The end has to be a whole number: 2.5 is refused even though it lies within the
             // frames.
             t.sequences =
                 "<dict><key>start</key><dict><key>start</key><integer>0</integer>"
                 "<key>end</key><real>2.5</real></dict></dict>";
         })},
    };
    int index = 0;
    for (const auto& c : cases) {
        // A separate name for each case keeps a case from finding the file of an earlier one. It
        // matters for the missing file, which must truly be absent, and it ties the warning to its
        // own case.
        const std::string name = "broken_" + std::to_string(index++) + ".gaf";
        if (!c.content.empty()) {
            root.write(name, c.content);
        }
        warnings.clear();
        EXPECT_EQ(GafAsset::create(name), nullptr) << c.label;
        ASSERT_EQ(warnings.lines().size(), 1u) << c.label << "\n" << warnings.text();
        EXPECT_THAT(warnings.lines()[0], HasSubstr(name)) << c.label;
    }
}

}  // namespace
