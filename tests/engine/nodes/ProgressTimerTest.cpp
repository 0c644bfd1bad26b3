/*
 * Tests which part of a sprite's picture a ProgressTimer shows for a given percentage, as a bar or
 * as a radial sweep. Some tests ask the timer directly for its visible triangles and reduce them
 * to a bounding box and an area. Others run frames through the director and inspect the meshes
 * that reach a recording renderer, which also proves that a kept mesh is rebuilt when its inputs
 * change. The last ones let actions drive the percentage over a fixed number of frames of a
 * sixtieth of a second.
 */
#include "engine/actions/ActionEase.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/ProgressTo.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture2D.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tests/engine/support/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

using eng::ProgressTimer;
using eng::Rect;
using eng::Size;
using eng::Vec2;

constexpr float kFrame = 1.0f / 60.0f;

// Adds up the triangles by their cross products, halved at the end. Taking absolute values makes
// winding irrelevant, and overlapping triangles count twice, so an area that matches the expected
// shape rules out gaps hidden by overlaps only when the bounds are checked as well.
float areaOf(const std::vector<Vec2>& triangles) {
    float area = 0.0f;
    // Adding 2 to the index, and not subtracting it from the unsigned size, keeps an empty list
    // from wrapping round to a huge bound.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        area += std::fabs((triangles[i + 1] - triangles[i]).cross(triangles[i + 2] - triangles[i]));
    }
    return area * 0.5f;
}

// With no points the infinities remain and the width becomes negative infinity, so an empty list
// can't match an expected rectangle by accident.
Rect boundsOf(const std::vector<Vec2>& points) {
    float minX = std::numeric_limits<float>::infinity(), minY = minX;
    float maxX = -minX, maxY = -minX;
    for (const Vec2& p : points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Compares edges, not origin and size, within a tolerance: radial corners come from angles and
// carry rounding errors, while the bar tests can ask for exact equality.
void expectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.getMinX(), expected.getMinX(), 1e-4f);
    EXPECT_NEAR(actual.getMinY(), expected.getMinY(), 1e-4f);
    EXPECT_NEAR(actual.getMaxX(), expected.getMaxX(), 1e-4f);
    EXPECT_NEAR(actual.getMaxY(), expected.getMaxY(), 1e-4f);
}

class ProgressTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* director = eng::Director::getInstance();
        director->setOpenGLView(eng::GLView::createWithRect("test", Rect(0, 0, 480, 320)));
        auto recording = std::make_unique<eng::test::RecordingRenderer>();
        // Taken before the move, which leaves the unique_ptr empty and the director as owner. The
        // plain pointer is good for as long as the director keeps this renderer.
        renderer = recording.get();
        director->setRenderer(std::move(recording));
        scene = eng::Scene::create();
        director->runWithScene(scene);
        // One frame runs before the timer is added, so the scene is already on stage when a test
        // begins to step.
        director->mainLoop(kFrame);
        // The texture is larger than the 100 by 20 bar, which leaves room at y 40 for a second
        // picture that some tests switch to.
        texture = eng::Texture2D::createBlank(128, 64, eng::Texture2D::PixelFormat::RGBA8888,
                                              eng::Color4B());
        bar = eng::Sprite::createWithTexture(texture, Rect(0, 0, 100, 20));
        timer = ProgressTimer::create(bar);
        scene->addChild(timer);
    }
    void TearDown() override {
        eng::Director::destroyInstance();
        eng::AutoreleasePool::shared().drain();
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            eng::Director::getInstance()->mainLoop(kFrame);
        }
    }

    eng::test::RecordingRenderer* renderer = nullptr;
    eng::Scene* scene = nullptr;
    eng::Texture2D* texture = nullptr;
    eng::Sprite* bar = nullptr;
    ProgressTimer* timer = nullptr;
};

TEST_F(ProgressTimerTest, StartsAsAnEmptyRadialTimerOfItsSpritesSize) {
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::Radial);
    EXPECT_EQ(timer->getPercentage(), 0.0f);
    EXPECT_EQ(timer->getContentSize(), Size(100, 20));
    EXPECT_EQ(timer->getSprite(), bar);
    EXPECT_TRUE(timer->getVisibleTriangles().empty());
}

TEST_F(ProgressTimerTest, PercentageStaysWithinZeroAndAHundred) {
    // Values outside the range are pulled to its nearer end. NaN compares false with everything,
    // so an ordinary clamp could let it through; it has to become 0.
    const std::pair<float, float> cases[] = {{42.5f, 42.5f},
                                             {-5.0f, 0.0f},
                                             {150.0f, 100.0f},
                                             {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& [given, kept] : cases) {
        timer->setPercentage(given);
        EXPECT_EQ(timer->getPercentage(), kept) << given;
    }
}

TEST_F(ProgressTimerTest, BarsGrowFromTheMidpointAlongTheirChangeRate) {
    struct Case {
        const char* what;
        Vec2 midpoint;
        // Tells how much of each axis the percentage governs: at 0 the axis is shown in full, at 1
        // it shrinks with the percentage.
        Vec2 rate;
        bool reverse;
        float percentage;
        Rect shown;
    };
    // The sprite is 100 by 20. At 50 percent a vertical rate of 1 leaves a height of 10, and a
    // midpoint of 0.5 centres it from y 5 to 15. With both rates at 1 each side is halved, so the
    // shown area is a quarter, 500 of 2000.
    const Case cases[] = {
        {"from the left", Vec2(0, 0), Vec2(1, 0), false, 50, Rect(0, 0, 50, 20)},
        {"full", Vec2(0, 0), Vec2(1, 0), false, 100, Rect(0, 0, 100, 20)},
        {"reversed, from the right", Vec2(0, 0), Vec2(1, 0), true, 25, Rect(75, 0, 25, 20)},
        {"upwards from the middle", Vec2(0.5f, 0.5f), Vec2(0, 1), false, 50, Rect(0, 5, 100, 10)},
        {"both axes from the top right", Vec2(1, 1), Vec2(1, 1), false, 50, Rect(50, 10, 50, 10)},
    };
    timer->setType(ProgressTimer::Type::Bar);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One timer serves all the cases, so each case sets all four inputs and nothing carries
        // over from the one before.
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percentage);
        const std::vector<Vec2> shown = timer->getVisibleTriangles();
        EXPECT_EQ(boundsOf(shown), c.shown);
        // The bounds alone would accept a shape with a piece missing inside; equal area shows that
        // the triangles fill the rectangle once.
        EXPECT_FLOAT_EQ(areaOf(shown), c.shown.size.width * c.shown.size.height);
    }
}

TEST_F(ProgressTimerTest, RadialTimersSweepClockwiseFromStraightUp) {
    struct Case {
        const char* what;
        bool reverse;
        float percentage;
        Rect bounds;
    };
    // The sweep turns about the centre, at (50, 10). The first quarter fills the top right block
    // of 50 by 10, and reversing the direction mirrors that to the top left.
    const Case cases[] = {
        {"a quarter", false, 25, Rect(50, 10, 50, 10)},
        {"a quarter, reversed", true, 25, Rect(0, 10, 50, 10)},
        {"half", false, 50, Rect(50, 0, 50, 20)},
        {"all", false, 100, Rect(0, 0, 100, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percentage);
        const std::vector<Vec2> shown = timer->getVisibleTriangles();
        expectNear(boundsOf(shown), c.bounds);
        // Around the centre of a rectangle, equal angles of the square it is stretched from
        // cover equal areas.
        EXPECT_NEAR(areaOf(shown), 2000.0f * c.percentage / 100.0f, 0.01f);
    }
}

TEST_F(ProgressTimerTest, DrawsOnlyTheShownPartOfTheCurrentPicture) {
    timer->setType(ProgressTimer::Type::Bar);
    timer->setMidpoint(Vec2(0, 0));
    timer->setBarChangeRate(Vec2(1, 0));
    // At 0 percent there is nothing to show, and the timer submits no mesh at all, not an empty
    // one.
    step(1);
    EXPECT_TRUE(renderer->meshes.empty());

    timer->setPercentage(50);
    // The bar's picture changes through its sprite, as state colours do.
    bar->setSpriteFrame(eng::SpriteFrame::createWithTexture(texture, Rect(0, 40, 100, 20)));
    // Drops what earlier frames recorded, so the count below belongs to the coming frame alone.
    renderer->meshes.clear();
    step(1);
    ASSERT_EQ(renderer->meshes.size(), 1u);
    const eng::TexturedTriangles& mesh = renderer->meshes.front();
    EXPECT_EQ(mesh.texture, texture);
    EXPECT_EQ(mesh.nodeToWorld, timer->getNodeToWorldTransform());
    std::vector<Vec2> positions;
    std::vector<Vec2> texels;
    for (const eng::TexturedVertex& vertex : mesh.vertices) {
        positions.push_back(vertex.position);
        texels.push_back(vertex.texturePoint);
    }
    // Half of the bar is shown, so positions reach x 50. The texels span the same 50 columns but
    // start at y 40, where the new frame lies.
    EXPECT_EQ(boundsOf(positions), Rect(0, 0, 50, 20));
    EXPECT_EQ(boundsOf(texels), Rect(0, 40, 50, 20));
}

// The mesh is kept between frames; each input that shapes it must be noticed.
TEST_F(ProgressTimerTest, TheDrawnMeshFollowsEachChangeBetweenFrames) {
    struct Case {
        const char* change;
        // Receives the timer and its sprite, because some changes reach the mesh through the
        // sprite without any call on the timer.
        std::function<void(ProgressTimer&, eng::Sprite&)> apply;
    };
    const std::vector<Case> cases = {
        {"percentage", [](ProgressTimer& t, eng::Sprite&) { t.setPercentage(30); }},
        {"type", [](ProgressTimer& t, eng::Sprite&) { t.setType(ProgressTimer::Type::Radial); }},
        {"midpoint", [](ProgressTimer& t, eng::Sprite&) { t.setMidpoint(Vec2(0.5f, 0.5f)); }},
        {"direction", [](ProgressTimer& t, eng::Sprite&) { t.setReverseDirection(true); }},
        {"change rate", [](ProgressTimer& t, eng::Sprite&) { t.setBarChangeRate(Vec2(0, 1)); }},
        {"frame",
         [this](ProgressTimer&, eng::Sprite& s) {
             s.setSpriteFrame(eng::SpriteFrame::createWithTexture(texture, Rect(0, 40, 100, 20)));
         }},
        {"flip", [](ProgressTimer&, eng::Sprite& s) { s.setFlippedX(true); }},
    };
    // Flattens a frame's meshes into one list of positions and texture points. Both are needed:
    // the frame case swaps in a picture of the same size, which moves the texture points but
    // leaves the positions where they were.
    const auto drawn = [this] {
        renderer->meshes.clear();
        step(1);
        std::vector<Vec2> points;
        for (const eng::TexturedTriangles& mesh : renderer->meshes) {
            for (const eng::TexturedVertex& vertex : mesh.vertices) {
                points.push_back(vertex.position);
                points.push_back(vertex.texturePoint);
            }
        }
        return points;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Puts back the starting state, a bar at 60 percent growing from the left. Each change
        // then starts from the same mesh, and undoes what the previous case altered on the shared
        // sprite.
        timer->setType(ProgressTimer::Type::Bar);
        timer->setMidpoint(Vec2(0, 0));
        timer->setBarChangeRate(Vec2(1, 0));
        timer->setReverseDirection(false);
        timer->setPercentage(60);
        bar->setFlippedX(false);
        bar->setSpriteFrame(eng::SpriteFrame::createWithTexture(texture, Rect(0, 0, 100, 20)));
        const std::vector<Vec2> before = drawn();
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(drawn(), before);  // nothing changed: the same mesh again
        c.apply(*timer, *bar);
        const std::vector<Vec2> after = drawn();
        EXPECT_NE(after, before);
        // What is drawn is what a timer built afresh in that state draws.
        auto* twin = ProgressTimer::create(bar);
        twin->setType(timer->getType());
        twin->setMidpoint(timer->getMidpoint());
        twin->setBarChangeRate(timer->getBarChangeRate());
        twin->setReverseDirection(timer->isReverseDirection());
        twin->setPercentage(timer->getPercentage());
        // Both timers show the same sprite. Hiding the first leaves the twin as the sole source of
        // meshes in the next frame.
        timer->setVisible(false);
        scene->addChild(twin);
        EXPECT_EQ(drawn(), after);
        // Taken out again so that the next case records the original timer alone.
        twin->removeFromParent();
        timer->setVisible(true);
    }
}

TEST_F(ProgressTimerTest, ProgressToMovesFromTheCurrentValueAndLandsExactly) {
    timer->setPercentage(100);
    timer->runAction(eng::ProgressTo::create(0.5f, 0));
    // Half a second is 30 frames, so 15 of them bring 100 halfway down to 0. The tolerance allows
    // for summed frame times.
    step(15);
    EXPECT_NEAR(timer->getPercentage(), 50.0f, 0.01f);
    step(15);
    // The end value is compared exactly: the last step has to set the target itself and not a
    // rounded sum. The action is then gone from the timer.
    EXPECT_EQ(timer->getPercentage(), 0.0f);
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);
}

TEST_F(ProgressTimerTest, ProgressFromToStartsWhereItIsToldEvenWhenEased) {
    // A current value outside the 20 to 80 range would show at once if the action began from it.
    timer->setPercentage(90);
    timer->runAction(eng::EaseCubicOut::create(eng::ProgressFromTo::create(0.5f, 20, 80)));
    step(1);
    // After one frame of 30 the cubic ease has covered 1 - (29/30)^3, about 0.097 of the way,
    // which puts the value near 25.8.
    EXPECT_GT(timer->getPercentage(), 20.0f);
    EXPECT_LT(timer->getPercentage(), 30.0f);
    step(29);
    EXPECT_EQ(timer->getPercentage(), 80.0f);

    eng::ProgressFromTo* back = eng::ProgressFromTo::create(1, 20, 80)->reverse();
    EXPECT_EQ(back->getFrom(), 80.0f);
    EXPECT_EQ(back->getTo(), 20.0f);
}

}  // namespace
