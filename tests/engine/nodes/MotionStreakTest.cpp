/*
 * Checks how a motion streak records, ages, caps and resets its trail of points. Each test gets a
 * fresh director, a running scene and a temporary resource folder with a small generated PNG.
 * Tests of the points put a trail on the scene and step the main loop before they look at what was
 * recorded. Warnings are captured as well, so a test can check what was logged.
 */
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/media/Texture2D.h"
#include "engine/nodes/MotionStreak.h"
#include "engine/nodes/Scene.h"
#include "tests/common/TemporaryDirectory.h"
#include "tests/engine/support/SpriteSheetFiles.h"
#include "tests/engine/support/WarningCapture.h"

#include <gtest/gtest.h>

namespace {

using eng::MotionStreak;
using eng::Rect;
using eng::Vec2;

constexpr float kFrame = 1.0f / 60.0f;

class MotionStreakTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils::getInstance().setResourceRoot(root.withSlash());
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on without its
        // image; TearDown still runs.
        ASSERT_TRUE(eng::test::writePng((root.path() / "swipe_effect.png").string(), 32, 8));
        auto* director = eng::Director::getInstance();
        director->setOpenGLView(eng::GLView::createWithRect("test", Rect(0, 0, 1136, 640)));
        scene = eng::Scene::create();
        director->runWithScene(scene);
        director->mainLoop(kFrame);
    }
    void TearDown() override {
        // The pool is drained last, so that it also lets go of objects a test created but never
        // put on the scene.
        eng::Director::destroyInstance();
        eng::FileUtils::destroyInstance();
        eng::AutoreleasePool::shared().drain();
    }
    void step(float dt = kFrame) { eng::Director::getInstance()->mainLoop(dt); }

    test_common::TemporaryDirectory root;
    eng::test::WarningCapture warnings;
    // Borrowed: the fixture takes no reference of its own, so the pointer must not be used once
    // TearDown has destroyed the director.
    eng::Scene* scene = nullptr;
};

TEST_F(MotionStreakTest, KeepsTheParametersItWasMadeWith) {
    MotionStreak* trail =
        MotionStreak::create(0.1f, 1.0f, 11.36f, eng::Color3B::WHITE, "swipe_effect.png");
    ASSERT_NE(trail, nullptr);
    EXPECT_FLOAT_EQ(trail->getFadeTime(), 0.1f);
    EXPECT_FLOAT_EQ(trail->getMinSegment(), 1.0f);
    EXPECT_FLOAT_EQ(trail->getStrokeWidth(), 11.36f);
    EXPECT_EQ(trail->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(trail->getTextureFileName(), "swipe_effect.png");
    ASSERT_NE(trail->getTexture(), nullptr);
    // 32 is the width of the PNG written in SetUp, so the file was found through the temporary
    // resource root.
    EXPECT_EQ(trail->getTexture()->getPixelsWide(), 32);
    EXPECT_FALSE(trail->isFastMode());
    trail->setFastMode(true);
    EXPECT_TRUE(trail->isFastMode());
    EXPECT_TRUE(warnings.lines().empty()) << warnings.text();
}

TEST_F(MotionStreakTest, FollowsItsPositionAndForgetsPointsOlderThanTheFade) {
    MotionStreak* trail =
        MotionStreak::create(0.1f, 1.0f, 4, eng::Color3B::WHITE, "swipe_effect.png");
    scene->addChild(trail);
    trail->setPosition(100, 100);
    step();
    // Fatal, because calling back() on an empty container is undefined.
    ASSERT_EQ(trail->getPoints().size(), 1u);
    EXPECT_EQ(trail->getPoints().back().position, Vec2(100, 100));

    // Less than the minimum segment: no new point.
    trail->setPosition(100.5f, 100);
    step();
    EXPECT_EQ(trail->getPoints().size(), 1u);

    for (int i = 1; i <= 20; ++i) {
        // Each move is at least 1.5 units, above the minimum segment of 1, so every one of the
        // twenty frames adds a point, from x = 102 to x = 140.
        trail->setPosition(100.0f + 2.0f * i, 100);
        step();
    }
    const auto& points = trail->getPoints();
    EXPECT_EQ(points.back().position, Vec2(140, 100));
    // Six frames make 0.1 s: the point of six frames ago has just faded.
    EXPECT_EQ(points.size(), 6u);
    // The points left are 130, 132, 134, 136, 138 and 140. The oldest is five frames old, about
    // 0.083 s.
    EXPECT_EQ(points.front().position, Vec2(130, 100));
    for (const MotionStreak::Point& point : points) {
        EXPECT_LT(trail->getStreakTime() - point.time, 0.1);
    }
}

TEST_F(MotionStreakTest, ResetStartsAFreshTrailAtTheCurrentPosition) {
    MotionStreak* trail =
        MotionStreak::create(1.0f, 1.0f, 4, eng::Color3B::WHITE, "swipe_effect.png");
    scene->addChild(trail);
    for (int i = 0; i < 5; ++i) {
        trail->setPosition(10.0f * i, 0);
        step();
    }
    // Five frames last about 0.083 s, far less than the fade of 1 s, so nothing has faded before
    // the reset.
    ASSERT_EQ(trail->getPoints().size(), 5u);
    trail->reset();
    EXPECT_TRUE(trail->getPoints().empty());
    trail->setPosition(500, 300);
    step();
    ASSERT_EQ(trail->getPoints().size(), 1u);
    EXPECT_EQ(trail->getPoints().front().position, Vec2(500, 300));
}

TEST_F(MotionStreakTest, ALongFadeStillKeepsABoundedTrail) {
    MotionStreak* trail =
        MotionStreak::create(5.0f, 0.0f, 4, eng::Color3B::WHITE, "swipe_effect.png");
    scene->addChild(trail);
    // Frames four times as fast as usual would otherwise keep 1200 points alive.
    for (int i = 0; i < 1000; ++i) {
        // x equals the frame index, so a point's position tells which frame recorded it.
        trail->setPosition(static_cast<float>(i), 0);
        step(kFrame / 4.0f);
    }
    EXPECT_EQ(trail->getMaxPoints(), 302u);
    EXPECT_EQ(trail->getPoints().size(), 302u);
    EXPECT_EQ(trail->getPoints().back().position, Vec2(999, 0));
    // The newest 302, in order, however often the oldest were dropped to make room.
    EXPECT_EQ(trail->getPoints().front().position, Vec2(698, 0));
    EXPECT_EQ(trail->getPoints()[1].position, Vec2(699, 0));
}

TEST_F(MotionStreakTest, AMissingTextureLeavesAWorkingTrailAndOneWarning) {
    MotionStreak* trail = MotionStreak::create(0.1f, 1.0f, 4, eng::Color3B::WHITE, "gone.png");
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getTexture(), nullptr);
    // No frame has run since the trail was made, so the warning comes from its creation and not
    // from drawing.
    ASSERT_EQ(warnings.lines().size(), 1u) << warnings.text();
    EXPECT_NE(warnings.lines()[0].find("gone.png"), std::string::npos);
    scene->addChild(trail);
    step();
    // The trail was never moved: its first frame on stage records the starting position, with or
    // without a texture.
    EXPECT_EQ(trail->getPoints().size(), 1u);
}

}  // namespace
