/*
 * Checks that the harness can find sprites by frame name and labels by their text, and that its
 * tree dump shows both. The test first writes a small sheet and a bitmap font to a temporary
 * resource root, then launches a harness without an application, loads the frames and runs a scene
 * whose nodes carry tags 1 to 6. The tags tell the nodes apart in the results.
 */
#include "engine/base/Director.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"
#include "tests/engine/support/SpriteSheetFiles.h"
#include "tests/common/TemporaryDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

// Character 101 is "e", the one glyph of this font, which is why the labels below consist of "e"
// and line breaks.
const std::string kFont =
    "info face=\"Tiny\" size=10\n"
    "common lineHeight=12 base=10 scaleW=16 scaleH=16 pages=1\n"
    "page id=0 file=\"tiny.png\"\n"
    "chars count=1\n"
    "char id=101 x=0 y=0 width=5 height=8 xoffset=0 yoffset=2 xadvance=6 page=0\n";

TEST(HarnessFindersTest, FindSpritesByFrameNameAndLabelsByTextInTreeOrder) {
    test_common::TemporaryDirectory root;
    ASSERT_TRUE(eng::test::writePng((root.path() / "sheet.png").string(), 32, 32));
    root.write("ui.plist",
               eng::test::sheetPlist(
                   eng::test::frameEntry("star.png", "{{0,0},{8,8}}", "{0,0}", false, "{8,8}") +
                       eng::test::frameEntry("cup.png", "{{8,0},{8,8}}", "{0,0}", false, "{8,8}"),
                   eng::test::textureMetadata("sheet.png")));
    root.write("tiny.fnt", kFont);
    eng::testing::HarnessOptions options;
    options.resourceRoot = root.withSlash();
    eng::testing::Harness harness(nullptr, options);
    // The sheet can be loaded by its bare name only after the harness has been given the resource
    // root.
    ASSERT_TRUE(harness.launch());
    ASSERT_TRUE(eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui.plist"));

    eng::Scene* scene = eng::Scene::create();
    auto sprite = [](const char* frame, int tag) {
        eng::Sprite* made = eng::Sprite::createWithSpriteFrameName(frame);
        made->setTag(tag);
        return made;
    };
    auto label = [](const char* text, int tag) {
        eng::Label* made = eng::Label::createWithBMFont("tiny.fnt", text);
        made->setTag(tag);
        return made;
    };
    scene->addChild(sprite("star.png", 1));
    scene->addChild(sprite("cup.png", 2));
    scene->addChild(label("eee", 3));
    eng::Node* group = eng::Node::create();
    scene->addChild(group);
    group->addChild(sprite("star.png", 4));
    group->addChild(label("eee", 5));
    group->addChild(label("e\ne", 6));
    harness.director().runWithScene(scene);
    harness.step();

    std::vector<int> stars;
    for (eng::Sprite* star : harness.findBySpriteFrame("star.png")) {
        stars.push_back(star->getTag());
    }
    // The second star sits inside the group, so this shows that the search goes below the scene's
    // direct children.
    EXPECT_EQ(stars, (std::vector<int>{1, 4}));
    EXPECT_TRUE(harness.findBySpriteFrame("absent.png").empty());

    ASSERT_NE(harness.findByText("eee"), nullptr);
    EXPECT_EQ(harness.findByText("eee")->getTag(), 3);
    EXPECT_EQ(harness.findAllByText("eee").size(), 2u);
    ASSERT_NE(harness.findByText("e\ne"), nullptr);
    EXPECT_EQ(harness.findByText("e\ne")->getTag(), 6);
    // "ee" is a part of "eee", so a search for substrings would find a label here.
    EXPECT_EQ(harness.findByText("ee"), nullptr) << "the whole text must match";

    const std::string tree = harness.dumpTree();
    // Each level is indented by two spaces: a child of the scene has two, a child of the group
    // four.
    EXPECT_THAT(tree, HasSubstr("\n  Sprite tag=2"));
    EXPECT_THAT(tree, HasSubstr("frame=\"cup.png\""));
    EXPECT_THAT(tree, HasSubstr("\n    Label tag=6"));
    // The line break in the label's text is dumped as a backslash and an "n", which keeps the node
    // on one row.
    EXPECT_THAT(tree, HasSubstr("text=\"e\\ne\""));
}

}  // namespace
