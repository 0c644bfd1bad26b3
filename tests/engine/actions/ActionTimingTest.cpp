/*
 * Checks on which frame actions finish and what exact state they leave, at a steady 60 frames a
 * second and with larger frame times. A table of actions with their frame counts and end checks is
 * run against nodes in the same start state. Further tests cover the rules behind the table: an
 * action first steps in the frame after it was added, instant steps share a frame, and time left
 * over by one part or cycle carries into the next. Callbacks log the frame they fire in, so most
 * expectations are plain sums of durations times 60.
 */
#include "ActionTestSupport.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionFloat.h"
#include "engine/actions/BezierBy.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"

#include <algorithm>
#include <functional>

namespace eng::testing_support {
namespace {

using Strings = std::vector<std::string>;

// Every case starts from the same node state, checked exactly when the action ends.
constexpr Vec2 kStart(10.0f, 20.0f);
constexpr float kStartScale = 1.5f;
// Equals -10 degrees, so the short way to -8.2 is a turn of 1.8 degrees. The end must still read
// -8.2 and not 351.8.
constexpr float kStartRotation = 350.0f;
// Differs from 0, 77 and 255, the end values of the fades, so no fade case can pass without
// changing the opacity.
constexpr std::uint8_t kStartOpacity = 100;

struct TimingCase {
    const char* name;
    // Builds a new action on demand, so the table can be set up before any node exists.
    std::function<Action*()> make;
    // The frame of 1/60 s on which the action ends.
    int frames;
    std::function<void(const Node&)> checkEnd;
};

// Exact float comparison: a result off by one rounding step fails.
void expectPosition(const Node& node, Vec2 expected) {
    EXPECT_EQ(node.getPositionX(), expected.x);
    EXPECT_EQ(node.getPositionY(), expected.y);
}

// Frame counts are the duration times 60. For example, 20 repeats of 1/15 s take 20 * 4 = 80
// frames. A duration of 0, as with the empty sequence, still takes the one frame in which the
// action is stepped.
std::vector<TimingCase> timingCases() {
    // Neither coordinate has an exact binary form, so adding a scaled difference to the start may
    // miss it by a rounding step. The lambdas copy this value because they are called after the
    // function has returned.
    const Vec2 far(100.3f, -20.7f);
    return {
        {"move to", [=] { return MoveTo::create(0.5f, far); }, 30,
         [=](const Node& n) { expectPosition(n, far); }},
        {"move by", [] { return MoveBy::create(0.25f, Vec2(3.5f, -7.25f)); }, 15,
         [](const Node& n) { expectPosition(n, kStart + Vec2(3.5f, -7.25f)); }},
        {"zero-length move to", [=] { return MoveTo::create(0.0f, far); }, 1,
         [=](const Node& n) { expectPosition(n, far); }},
        {"jump to of duration 0", [=] { return JumpTo::create(0.0f, far, 80.0f, 1); }, 1,
         [=](const Node& n) { expectPosition(n, far); }},
        {"jump to", [=] { return JumpTo::create(0.3f, far, 40.0f, 2); }, 18,
         [=](const Node& n) { expectPosition(n, far); }},
        {"jump by", [] { return JumpBy::create(0.5f, Vec2(-4.0f, 0.0f), 30.0f, 3); }, 30,
         [](const Node& n) { expectPosition(n, kStart + Vec2(-4.0f, 0.0f)); }},
        {"bezier to with equal control points",
         [=] {
             return BezierTo::create(0.4f, {Vec2(50, 60), Vec2(50, 60), far});
         },
         24, [=](const Node& n) { expectPosition(n, far); }},
        {"bezier by",
         [] {
             // The third point is the end, relative to the start, so the node finishes at kStart +
             // (7, 1); the first two only bend the path.
             return BezierBy::create(3.0f, {Vec2(5, 9), Vec2(-3, 2), Vec2(7, 1)});
         },
         180, [](const Node& n) { expectPosition(n, kStart + Vec2(7, 1)); }},
        {"uniform scale to", [] { return ScaleTo::create(0.2f, 0.74f); }, 12,
         [](const Node& n) {
             EXPECT_EQ(n.getScaleX(), 0.74f);
             EXPECT_EQ(n.getScaleY(), 0.74f);
         }},
        {"scale to (sx, sy)", [] { return ScaleTo::create(0.1f, -1.0f, 0.3f); }, 6,
         [](const Node& n) {
             // A negative scale is a valid end value and must be reached with its sign.
             EXPECT_EQ(n.getScaleX(), -1.0f);
             EXPECT_EQ(n.getScaleY(), 0.3f);
         }},
        {"scale by", [] { return ScaleBy::create(0.1f, 0.8f); }, 6,
         [](const Node& n) { EXPECT_EQ(n.getScaleX(), kStartScale * 0.8f); }},
        {"rotate to takes the short way and lands exactly",
         [] { return RotateTo::create(1.0f, -8.2f); }, 60,
         [](const Node& n) { EXPECT_EQ(n.getRotation(), -8.2f); }},
        {"rotate by", [] { return RotateBy::create(5.0f, 360.0f); }, 300,
         [](const Node& n) { EXPECT_EQ(n.getRotation(), kStartRotation + 360.0f); }},
        {"fade in", [] { return FadeIn::create(0.3f); }, 18,
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
        {"fade out", [] { return FadeOut::create(0.2f); }, 12,
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        {"fade to", [] { return FadeTo::create(0.5f, 77); }, 30,
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 77); }},
        {"delay", [] { return DelayTime::create(3.0f); }, 180, [](const Node&) {}},
        {"sequence of three 0.1 s moves",
         [] {
             // Each part takes 6 frames and starts from where the one before ended, so the offsets
             // add up to (4, 2) after 18 frames.
             return Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)),
                                     MoveBy::create(0.1f, Vec2(0, 2)),
                                     MoveBy::create(0.1f, Vec2(3, 0)));
         },
         18, [](const Node& n) { expectPosition(n, kStart + Vec2(4, 2)); }},
        {"spawn lasts as long as its longest part",
         [] { return Spawn::create(MoveBy::create(0.2f, Vec2(6, 6)), FadeOut::create(0.5f)); }, 30,
         [](const Node& n) {
             // The move is done at frame 12 and must hold its end while the fade runs on to frame
             // 30.
             expectPosition(n, kStart + Vec2(6, 6));
             EXPECT_EQ(n.getOpacity(), 0);
         }},
        {"repeat 20 ticks of 1/15 s",
         [] { return Repeat::create(MoveBy::create(1.0f / 15.0f, Vec2(0.5f, 0)), 20); }, 80,
         [](const Node& n) { expectPosition(n, kStart + Vec2(10, 0)); }},
        {"eased scale lands exactly", [] { return EaseBackOut::create(ScaleTo::create(0.3f, 1)); },
         18, [](const Node& n) { EXPECT_EQ(n.getScaleX(), 1.0f); }},
        {"eased move lands exactly",
         [=] { return EaseElasticOut::create(MoveTo::create(0.5f, far), 0.9f); }, 30,
         [=](const Node& n) { expectPosition(n, far); }},
        {"ease over a sequence",
         [=] {
             // Easing changes the time fed to the sequence, not its length, so 0.25 s + 0.25 s is
             // still 30 frames, and the second move must land exactly.
             return EaseIn::create(
                 Sequence::create(MoveTo::create(0.25f, Vec2()), MoveTo::create(0.25f, far)), 2);
         },
         30, [=](const Node& n) { expectPosition(n, far); }},
        {"empty sequence", [] { return Sequence::create(); }, 1, [](const Node&) {}},
    };
}

using ActionTimingTest = ActionTest;

TEST_F(ActionTimingTest, ActionsEndOnTheirLastFrameWithExactEndValues) {
    for (const TimingCase& testCase : timingCases()) {
        SCOPED_TRACE(testCase.name);
        Node* node = addNode(kStart);
        node->setScale(kStartScale);
        node->setRotation(kStartRotation);
        node->setOpacity(kStartOpacity);
        node->runAction(testCase.make());
        // Stops one frame short to catch an early end. For cases of one frame this steps nothing,
        // so the check below shows that runAction() alone does not finish an action.
        step(testCase.frames - 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "ended early";
        step();
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "still running";
        testCase.checkEnd(*node);
        // Cases share one scene, so each node is taken out before the next begins.
        node->removeFromParent();
    }
}

TEST_F(ActionTimingTest, ActionsStartOnTheNextFrameWithThatFramesTimeCounted) {
    Node* node = addNode();
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    node->runAction(CallFunc::create(logger("call")));
    // Adding an action changes nothing by itself; the first effect comes with a step.
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_TRUE(log.empty());
    step();
    // The move covers 60 units in 1 s, so 1 unit after one frame shows that the first frame's time
    // was counted in full. An action that spent its first step on starting up would still be at 0.
    EXPECT_FLOAT_EQ(node->getPositionX(), 1.0f);
    EXPECT_EQ(log, Strings{"call@1"});
}

TEST_F(ActionTimingTest, SequenceCallbacksFireOnTheFramesTheirTimesFallIn) {
    Node* node = addNode();
    node->runAction(Sequence::create(
        CallFunc::create(logger("a")), DelayTime::create(0.1f), CallFunc::create(logger("b")),
        CallFunc::create(logger("c")), DelayTime::create(0.05f), CallFunc::create(logger("d")),
        MoveTo::create(0.0f, Vec2(1, 1)), CallFunc::create(logger("e"))));
    step(20);
    // The delays end at 0.1 s and 0.15 s, which are frames 6 and 9. Calls next to each other share
    // a frame, and the zero-length move between d and e costs none. The steps after frame 9 would
    // expose a repeated call.
    EXPECT_EQ(log, (Strings{"a@1", "b@6", "c@6", "d@9", "e@9"}));
    EXPECT_EQ(node->getPosition(), Vec2(1, 1));
}

TEST_F(ActionTimingTest, InstantStepsAllRunInOneFrame) {
    Node* node = addNode();
    // Hide, show and hide again ends hidden only if all three run in order. The zero-length scale
    // in between must not hold up the last call.
    node->runAction(Sequence::create(CallFunc::create(logger("first")), Hide::create(),
                                     Show::create(), Hide::create(), ScaleTo::create(0.0f, 2.0f),
                                     CallFunc::create(logger("last"))));
    step();
    EXPECT_EQ(log, (Strings{"first@1", "last@1"}));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getScaleX(), 2.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, ActionsAddedDuringAFrameFirstStepOnTheNext) {
    Node* node = addNode();
    Node* other = addNode();
    node->runAction(CallFunc::create([&] {
        // Zero-length moves would show at once if they were stepped in this frame. One goes to the
        // node being stepped, the other to a node that had no actions.
        node->runAction(MoveTo::create(0.0f, Vec2(5, 5)));
        other->runAction(MoveTo::create(0.0f, Vec2(7, 7)));
        log.push_back("added@" + std::to_string(frame));
    }));
    step();
    EXPECT_EQ(node->getPosition(), Vec2());
    EXPECT_EQ(other->getPosition(), Vec2());
    step();
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    EXPECT_EQ(other->getPosition(), Vec2(7, 7));
}

TEST_F(ActionTimingTest, SpawnGivesEachPartItsLastUpdateOnce) {
    Node* node = addNode();
    node->runAction(Spawn::create(
        CallFunc::create(logger("call")), DelayTime::create(0.1f),
        Sequence::create(DelayTime::create(0.05f), CallFunc::create(logger("late")))));
    step(10);
    // The spawn lasts 6 frames, while its parts end on frames 1 and 3. Neither may be called again
    // when the spawn itself ends or in the frames after it.
    EXPECT_EQ(log, (Strings{"call@1", "late@3"}));
}

TEST_F(ActionTimingTest, RepeatForeverKeepsTimeAcrossCycles) {
    Node* node = addNode();
    int quick = 0;
    int perFrame = 0;
    // A 0.01 s cycle runs as often as each frame's time covers; a zero-length one once a frame.
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.01f), CallFunc::create([&] { ++quick; }))));
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++perFrame; })));
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create(logger("tick")))));
    step(30);
    EXPECT_EQ(perFrame, 30);
    // 30 frames are 0.5 s, and 0.5 / 0.01 = 50 cycles. A frame covers about 1.67 cycles, so the
    // count is right only if the remainder is carried over; restarting from zero each frame would
    // give 30.
    EXPECT_EQ(quick, 50);
    // Ticks stay exactly 6 frames apart, so no time is lost or gained where one cycle meets the
    // next.
    EXPECT_EQ(log, (Strings{"tick@6", "tick@12", "tick@18", "tick@24", "tick@30"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
}

TEST_F(ActionTimingTest, RepeatForeverMayEndASequence) {
    Node* node = addNode();
    node->runAction(
        Sequence::create(ScaleTo::create(0.1f, 2.0f),
                         RepeatForever::create(Sequence::create(CallFunc::create(logger("wobble")),
                                                                DelayTime::create(0.1f)))));
    step(18);
    EXPECT_EQ(node->getScaleX(), 2.0f);
    // The scale ends on frame 6 and the repeat starts within that same frame, then again every 6
    // frames. An endless repeat has to come last, as nothing behind it would get a turn.
    EXPECT_EQ(log, (Strings{"wobble@6", "wobble@12", "wobble@18"}));
}

TEST_F(ActionTimingTest, RepeatRestartsItsActionFromTheCurrentState) {
    Node* node = addNode();
    node->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.05f, Vec2(1, 0)), CallFunc::create(logger("lap"))), 3));
    step(12);
    EXPECT_EQ(log, (Strings{"lap@3", "lap@6", "lap@9"}));
    // Each lap moves 1 unit from where the last one stopped. Laps starting from the first position
    // would end at 1.
    EXPECT_EQ(node->getPositionX(), 3.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, RepeatOfZeroTimesEndsWithoutRunningItsAction) {
    Node* node = addNode();
    // A count of 0 must skip even an instant action, yet the repeat still needs one step before it
    // is taken off the node.
    node->runAction(Repeat::create(CallFunc::create(logger("never")), 0));
    step();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, ActionFloatHandsTheExactEndValueLast) {
    Node* node = addNode();
    std::vector<float> values;
    node->runAction(ActionFloat::create(5.0f, 0.0f, 100.0f, [&](float v) { values.push_back(v); }));
    step(300);
    // 5 s at 60 frames a second gives 300 calls, one per frame. Sorted values ending on 100 also
    // rule out an overshoot before the end.
    ASSERT_EQ(values.size(), 300u);
    EXPECT_EQ(values.back(), 100.0f);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_GT(values.front(), 0.0f);
}

TEST_F(ActionTimingTest, LargeFrameTimesFinishEverythingTheyCover) {
    Node* node = addNode();
    node->runAction(
        Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), CallFunc::create(logger("one")),
                         MoveBy::create(0.1f, Vec2(1, 0)), CallFunc::create(logger("two"))));
    // Calls the main loop directly because step() only passes 1/60 s, so the frame counter used by
    // the logger is advanced by hand.
    ++frame;
    director->mainLoop(1.0f);
    // One frame of 1 s covers the whole 0.2 s. Each part must still reach its end and each
    // callback must fire, in order.
    EXPECT_EQ(log, (Strings{"one@1", "two@1"}));
    EXPECT_EQ(node->getPositionX(), 2.0f);
}

TEST_F(ActionTimingTest, FrameTimesThatSumJustShortOfTheDurationStillEndOnTime) {
    // 0.1f three times sums to a hair less than 0.3f.
    Node* node = addNode();
    node->runAction(MoveTo::create(0.3f, Vec2(9, 9)));
    node->runAction(Sequence::create(DelayTime::create(0.15f), DelayTime::create(0.15f),
                                     CallFunc::create(logger("done"))));
    for (int i = 0; i < 3; ++i) {
        ++frame;
        director->mainLoop(0.1f);
    }
    EXPECT_EQ(node->getPosition(), Vec2(9, 9));
    // Requiring the full duration to have passed would push the end to a fourth frame, both for
    // the single move and for the two delays summed by the sequence.
    EXPECT_EQ(log, Strings{"done@3"});
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, AFinishedActionCanRunAgain) {
    Node* node = addNode();
    // The handle keeps the action alive after it finishes, when the node no longer holds it.
    RefPtr<Action> move = MoveBy::create(0.1f, Vec2(1, 0));
    node->runAction(move.get());
    step(6);
    // Finishing clears the target. The second run then takes its start from the node's current
    // position, so the move adds up to 2.
    EXPECT_EQ(move->getTarget(), nullptr);
    node->runAction(move.get());
    step(6);
    EXPECT_EQ(node->getPositionX(), 2.0f);
}

TEST_F(ActionTimingTest, ARunningActionIsNotAddedTwice) {
    Node* node = addNode();
    Node* other = addNode();
    Action* move = node->runAction(MoveBy::create(0.1f, Vec2(1, 0)));
    // An action has a single target and state, so a second add is ignored while it runs, be it on
    // another node or on its own. One add in effect means one unit moved.
    other->runAction(move);
    node->runAction(move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    step(6);
    EXPECT_EQ(node->getPositionX(), 1.0f);
}

}  // namespace
}  // namespace eng::testing_support
