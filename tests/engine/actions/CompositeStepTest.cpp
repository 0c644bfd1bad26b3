// Composites step a running part straight through and only walk their parts when a part is
// due to end; these cases pin what every frame shows, inside a part and across its ends.
#include "ActionTestSupport.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"

#include <cmath>

namespace eng::testing_support {
namespace {

using Strings = std::vector<std::string>;
using CompositeStepTest = ActionTest;

constexpr Vec2 kStart(100.0f, 50.0f);

// Move right 20 in 0.5 s (30 frames), grow to 1.2 in 0.25 s (15), move back eased in 0.5 s,
// shrink to 1 in 0.25 s: 90 frames a cycle.
Sequence* movesAndScales() {
    return Sequence::create(MoveBy::create(0.5f, Vec2(20, 0)), ScaleTo::create(0.25f, 1.2f),
                            EaseIn::create(MoveBy::create(0.5f, Vec2(-20, 0)), 2.0f),
                            ScaleTo::create(0.25f, 1.0f));
}

struct Expected {
    float x;
    float scale;
};

// Where the cycle above has the node `frame` frames (1/60 s) into a cycle, 0 to 90.
Expected cycleAt(int frame) {
    const auto fraction = [](int from, int frames, int at) {
        return static_cast<float>(at - from) / static_cast<float>(frames);
    };
    if (frame <= 30) {
        return {kStart.x + 20.0f * fraction(0, 30, frame), 1.0f};
    }
    if (frame <= 45) {
        return {kStart.x + 20.0f, 1.0f + 0.2f * fraction(30, 15, frame)};
    }
    if (frame <= 75) {
        const float eased = std::pow(fraction(45, 30, frame), 2.0f);
        return {kStart.x + 20.0f - 20.0f * eased, 1.2f};
    }
    return {kStart.x, 1.2f - 0.2f * fraction(75, 15, frame)};
}

TEST_F(CompositeStepTest, EveryFrameOfAnEndlessCycleShowsItsPartsAtTheirTimes) {
    Node* node = addNode(kStart);
    node->runAction(RepeatForever::create(movesAndScales()));
    while (frame < 3 * 90) {
        step();
        const Expected expected = cycleAt(frame % 90 == 0 ? 90 : frame % 90);
        ASSERT_NEAR(node->getPositionX(), expected.x, 1e-3f) << "frame " << frame;
        ASSERT_NEAR(node->getScaleX(), expected.scale, 1e-4f) << "frame " << frame;
        ASSERT_EQ(node->getPositionY(), kStart.y) << "frame " << frame;
    }
}

// Each part lands on its end value exactly, on the frame it is due, cycle after cycle.
TEST_F(CompositeStepTest, PartsLandExactlyOnTheFramesTheyEnd) {
    Node* node = addNode(kStart);
    node->runAction(RepeatForever::create(movesAndScales()));
    for (int cycle = 0; cycle < 3; ++cycle) {
        step(30);
        EXPECT_EQ(node->getPositionX(), kStart.x + 20.0f) << "cycle " << cycle;
        step(15);
        EXPECT_EQ(node->getScaleX(), 1.2f) << "cycle " << cycle;
        step(30);
        EXPECT_EQ(node->getPositionX(), kStart.x) << "cycle " << cycle;
        step(15);
        EXPECT_EQ(node->getScaleX(), 1.0f) << "cycle " << cycle;
    }
}

// Instant parts at the start, between tweens and at the end of a cycle run on the frames
// their times fall in, the ones at a cycle's end and the next cycle's start in one frame.
TEST_F(CompositeStepTest, InstantPartsBetweenTweensRunOnTheirFrames) {
    Node* node = addNode(kStart);
    node->runAction(RepeatForever::create(Sequence::create(
        CallFunc::create(logger("start")), MoveBy::create(0.1f, Vec2(6, 0)), Hide::create(),
        CallFunc::create(logger("moved")), ScaleTo::create(0.05f, 2.0f), Show::create(),
        CallFunc::create(logger("end")))));
    step(3);
    EXPECT_NEAR(node->getPositionX(), kStart.x + 3.0f, 1e-4f);
    EXPECT_TRUE(node->isVisible());
    step(3);
    EXPECT_EQ(node->getPositionX(), kStart.x + 6.0f);
    EXPECT_FALSE(node->isVisible());
    step(3);
    EXPECT_EQ(node->getScaleX(), 2.0f);
    EXPECT_TRUE(node->isVisible());
    step(9);
    EXPECT_EQ(
        log, (Strings{"start@1", "moved@6", "end@9", "start@9", "moved@15", "end@18", "start@18"}));
    EXPECT_EQ(node->getPositionX(), kStart.x + 12.0f);
}

// Game code run by a part stops the endless action, or stops it and runs it again: nothing
// more of the old run happens in that frame, and a new run starts over from where the node is.
TEST_F(CompositeStepTest, GameCodeInAPartMayStopOrRestartTheRunningCycle) {
    Node* stopped = addNode(kStart);
    Node* restarted = addNode(kStart);
    // Kept here as well: the manager lets go of an action it stops.
    RefPtr<Action> stopping;
    RefPtr<Action> restarting;
    const auto cycle = [](std::function<void()> atHalf) {
        return RepeatForever::create(Sequence::create(MoveBy::create(0.1f, Vec2(6, 0)),
                                                      CallFunc::create(std::move(atHalf)),
                                                      MoveBy::create(0.1f, Vec2(0, 6))));
    };
    stopping = stopped->runAction(cycle([&] { stopped->stopAction(stopping.get()); }));
    restarting = restarted->runAction(cycle([&] {
        restarted->stopAction(restarting.get());
        restarted->runAction(restarting.get());
    }));
    step(6);
    EXPECT_EQ(stopped->getPosition(), kStart + Vec2(6, 0));
    EXPECT_EQ(restarted->getPosition(), kStart + Vec2(6, 0));
    EXPECT_EQ(stopped->getNumberOfRunningActions(), 0u);
    step(3);
    EXPECT_EQ(stopped->getPosition(), kStart + Vec2(6, 0));
    // The new run began with the first move again, from the point the old one had reached.
    EXPECT_NEAR(restarted->getPositionX(), kStart.x + 9.0f, 1e-4f);
    EXPECT_EQ(restarted->getPositionY(), kStart.y);
    step(3);
    EXPECT_EQ(restarted->getPosition(), kStart + Vec2(12, 0));
}

// Stopped between frames in the middle of a part and run again, the sequence starts over
// with its first part; a restarted part takes the node's state at the restart as its start.
TEST_F(CompositeStepTest, AStopBetweenFramesInTheMiddleOfAPartStartsTheSequenceOver) {
    Node* node = addNode(kStart);
    const RefPtr<Action> forever = node->runAction(RepeatForever::create(movesAndScales()));
    step(40);
    const float scaleAtStop = node->getScaleX();
    EXPECT_NEAR(scaleAtStop, 1.0f + 0.2f * 10.0f / 15.0f, 1e-4f);
    node->stopAction(forever.get());
    node->runAction(forever.get());
    step(15);
    EXPECT_NEAR(node->getPositionX(), kStart.x + 30.0f, 1e-3f);
    EXPECT_EQ(node->getScaleX(), scaleAtStop);
    step(15);
    EXPECT_EQ(node->getPositionX(), kStart.x + 40.0f);
    step(15);
    EXPECT_EQ(node->getScaleX(), 1.2f);
}

// An ease over a whole sequence drives it by fractions; each part still gets its own share
// of the eased time and lands exactly.
TEST_F(CompositeStepTest, AnEaseOverASequenceGivesEachPartItsShareOfTheEasedTime) {
    Node* node = addNode(kStart);
    node->runAction(EaseIn::create(
        Sequence::create(MoveBy::create(0.5f, Vec2(20, 0)), MoveBy::create(0.5f, Vec2(0, 20))),
        2.0f));
    step(30);
    // Half the time eased to a quarter: half of the first move.
    EXPECT_NEAR(node->getPositionX(), kStart.x + 10.0f, 1e-3f);
    EXPECT_EQ(node->getPositionY(), kStart.y);
    step(12);
    // 0.7 s eased to 0.49 of the whole: 98 % of the first move.
    EXPECT_NEAR(node->getPositionX(), kStart.x + 19.6f, 1e-3f);
    step(18);
    EXPECT_EQ(node->getPosition(), kStart + Vec2(20, 20));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace eng::testing_support
