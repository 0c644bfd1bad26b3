/*
 * Checks the clipping of a rectangle node in two ways: by the push and pop calls a recording
 * renderer sees while a frame is drawn, and by asking whether a world point shows through the
 * clips above a node. The fixture builds a scene with one scaled clip and a sprite inside it, and
 * tests about nesting add a second clip under the first. Expected numbers are world coordinates,
 * so they include the outer clip's position and scale.
 */
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/media/Texture2D.h"
#include "engine/nodes/ClipRectNode.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tests/engine/support/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using eng::ClipRectNode;
using eng::Rect;
using eng::Vec2;
using Strings = std::vector<std::string>;

class ClipRectNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* director = eng::Director::getInstance();
        director->setOpenGLView(eng::GLView::createWithRect("test", Rect(0, 0, 480, 320)));
        auto recording = std::make_unique<eng::test::RecordingRenderer>();
        // Taken before the move, because the Director owns the renderer from then on; the pointer
        // dangles once TearDown has destroyed the Director.
        renderer = recording.get();
        director->setRenderer(std::move(recording));
        scene = eng::Scene::create();
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60.0f);

        // Moved to (100, 50) and doubled, the 50 by 20 region covers x 100 to 200 and y 50 to 90
        // in the world.
        clip = ClipRectNode::create(Rect(0, 0, 50, 20));
        clip->setPosition(100, 50);
        clip->setScale(2.0f);
        scene->addChild(clip);
        texture = eng::Texture2D::createBlank(8, 8, eng::Texture2D::PixelFormat::RGBA8888,
                                              eng::Color4B());
        child = eng::Sprite::createWithTexture(texture);
        child->setPosition(10, 10);
        clip->addChild(child);
    }
    void TearDown() override {
        eng::Director::destroyInstance();
        eng::AutoreleasePool::shared().drain();
    }
    // Forgets what earlier frames recorded, so that the expectations see the calls of one frame.
    void frame() {
        renderer->calls.clear();
        renderer->clips.clear();
        eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }

    eng::test::RecordingRenderer* renderer = nullptr;
    eng::Scene* scene = nullptr;
    eng::Texture2D* texture = nullptr;
    ClipRectNode* clip = nullptr;
    eng::Sprite* child = nullptr;
};

TEST_F(ClipRectNodeTest, ChildrenAreDrawnInsideTheRegionsWorldBox) {
    frame();
    EXPECT_EQ(renderer->calls, (Strings{"beginFrame", "pushClip", "sprite", "popClip",
                                        "endFrame commands", "endFrame"}));
    ASSERT_EQ(renderer->clips.size(), 1u);
    EXPECT_EQ(renderer->clips[0], Rect(100, 50, 100, 40));
    EXPECT_EQ(clip->getWorldClipRect(), Rect(100, 50, 100, 40));
}

TEST_F(ClipRectNodeTest, NestedClipsIntersect) {
    auto* inner = ClipRectNode::create(Rect(40, 0, 100, 100));
    clip->addChild(inner);
    inner->addChild(eng::Sprite::createWithTexture(texture));
    frame();
    ASSERT_EQ(renderer->clips.size(), 2u);
    // The inner region starts at 100 + 40 * 2 = 180 and would reach x 380 and y 250, but the outer
    // clip ends at 200 and 90, which leaves 20 by 40.
    EXPECT_EQ(renderer->clips[1], Rect(180, 50, 20, 40));
    EXPECT_TRUE(renderer->clipStack().empty());
}

// With clipping switched off the child is still drawn, just without a push and pop; hiding the
// node drops the child's sprite as well.
TEST_F(ClipRectNodeTest, DisabledOrHiddenClipsPushNothing) {
    clip->setClippingEnabled(false);
    frame();
    EXPECT_EQ(renderer->calls, (Strings{"beginFrame", "sprite", "endFrame commands", "endFrame"}));
    clip->setClippingEnabled(true);
    clip->setVisible(false);
    frame();
    EXPECT_EQ(renderer->calls, (Strings{"beginFrame", "endFrame commands", "endFrame"}));
}

TEST_F(ClipRectNodeTest, TouchFilteringAsksEveryClippingAncestor) {
    auto* inner = ClipRectNode::create(Rect(40, 0, 100, 100));
    clip->addChild(inner);
    auto* deep = eng::Node::create();
    inner->addChild(deep);
    struct Case {
        Vec2 point;
        bool throughOuter;
        bool throughBoth;
    };
    const Case cases[] = {
        {Vec2(120, 60), true, false},   // inside the outer clip, left of the inner one
        {Vec2(190, 70), true, true},    // inside both
        {Vec2(200, 90), true, true},    // on the corner: edges count
        {Vec2(201, 70), false, false},  // right of both
        {Vec2(150, 20), false, false},  // below
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clip->isPointInsideClip(c.point), c.throughOuter)
            << c.point.x << "," << c.point.y;
        // The child sits under the outer clip alone, while `deep` needs the point inside both.
        EXPECT_EQ(ClipRectNode::isPointVisibleThroughClips(child, c.point), c.throughOuter);
        EXPECT_EQ(ClipRectNode::isPointVisibleThroughClips(deep, c.point), c.throughBoth);
    }
    // With both clips switched off, a point outside either region counts as visible.
    clip->setClippingEnabled(false);
    inner->setClippingEnabled(false);
    EXPECT_TRUE(ClipRectNode::isPointVisibleThroughClips(deep, Vec2(0, 0)));
}

}  // namespace
