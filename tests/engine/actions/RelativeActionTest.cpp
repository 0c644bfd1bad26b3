/*
 * Runs engine actions on a node and compares its state after a known number of frames, with 30
 * steps for an action of 0.5 s. Relative actions add their offsets to whatever the node holds, so
 * several can run at once and a shake can sum to nothing. The later tests build on that: an action
 * followed by its reverse must cancel out, actions that name an end state give a null reverse, and
 * a clone must share no progress with its original.
 */
#include "ActionTestSupport.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/BezierBy.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

#include <functional>

namespace eng::testing_support {
namespace {

using Strings = std::vector<std::string>;
using RelativeActionTest = ActionTest;

// Away from the origin, so an action that wrote its offset as a position, instead of adding it,
// would miss the expected values.
constexpr Vec2 kRest(568.0f, 320.0f);

// The three offsets cancel: an amplitude of 7 gives x +7, -14, +7 and y +3.5, -7, +3.5. One cycle
// lasts 0.08 s, or 4.8 frames, so its parts end between frames.
Sequence* shake(float amplitude) {
    return Sequence::create(MoveBy::create(0.02f, Vec2(amplitude, amplitude / 2)),
                            MoveBy::create(0.04f, Vec2(-2 * amplitude, -amplitude)),
                            MoveBy::create(0.02f, Vec2(amplitude, amplitude / 2)));
}

// The longest action takes 0.5 s, so 30 steps finish them all. X gains 10 + 5 + 1 = 16 and y gains
// 20 + 1 = 21; the overshoot of the back ease and the jump height of 30 must leave nothing behind.
TEST_F(RelativeActionTest, MovesRunningAtOnceAddUp) {
    Node* node = addNode(kRest);
    node->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    node->runAction(MoveBy::create(0.25f, Vec2(0, 20)));
    node->runAction(EaseBackOut::create(MoveBy::create(0.5f, Vec2(5, 0))));
    node->runAction(JumpBy::create(0.3f, Vec2(1, 1), 30.0f, 2));
    step(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), kRest.x + 16);
    EXPECT_FLOAT_EQ(node->getPositionY(), kRest.y + 21);
}

TEST_F(RelativeActionTest, AShakeReturnsExactlyToItsRestingPosition) {
    Node* node = addNode(kRest);
    node->runAction(Repeat::create(shake(7.0f), 5));
    // Five cycles of 0.08 s end on frame 24.
    step(22);
    // Frame 22 is about 0.367 s, which is 0.047 s into the fifth cycle and two thirds through its
    // middle move: x is near 7 - 14 * 2/3 = -2.3 from rest. This shows that the shake really moves
    // the node before the final check.
    EXPECT_NE(node->getPosition(), kRest);
    step(2);
    EXPECT_EQ(node->getPosition(), kRest);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(RelativeActionTest, AMoveToDuringAShakeStillLandsOnItsEndPoint) {
    Node* node = addNode(kRest);
    node->runAction(MoveTo::create(0.5f, Vec2(100, 50)));
    // The shake is over within five frames and adds up to zero, so it may bend the path of the
    // MoveTo but not shift its end point. The move must therefore keep offsets that others add
    // while it runs.
    node->runAction(shake(7.0f));
    step(30);
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 50.0f, 1e-3f);
}

// The factory builds the action when the loop reaches its case, and the name labels failures
// through SCOPED_TRACE.
struct ReverseCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
};

TEST_F(RelativeActionTest, ARelativeActionFollowedByItsReverseEndsWhereItBegan) {
    const std::vector<ReverseCase> cases = {
        {"move by", [] { return MoveBy::create(0.1f, Vec2(12.5f, -3)); }},
        {"jump by", [] { return JumpBy::create(0.2f, Vec2(-40, 8), 25.0f, 2); }},
        {"bezier by",
         [] {
             return BezierBy::create(0.3f, {Vec2(5, 9), Vec2(-3, 2), Vec2(7, 1)});
         }},
        {"rotate by", [] { return RotateBy::create(0.1f, 135.0f); }},
        {"scale by", [] { return ScaleBy::create(0.1f, 0.5f, 4.0f); }},
        {"eased move by", [] { return EaseIn::create(MoveBy::create(0.1f, Vec2(3, 4)), 2.0f); }},
        {"sequence",
         [] {
             return Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)),
                                     RotateBy::create(0.1f, 90.0f));
         }},
        {"spawn",
         [] {
             return Spawn::create(MoveBy::create(0.1f, Vec2(0, 6)), ScaleBy::create(0.2f, 2.0f));
         }},
        {"repeat", [] { return Repeat::create(MoveBy::create(0.05f, Vec2(2, 2)), 3); }},
    };
    for (const ReverseCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Node* node = addNode(kRest);
        // Rotation and scale start off their defaults, so a reverse that reset them to 0 and 1,
        // instead of undoing the change, would fail below.
        node->setRotation(10.0f);
        node->setScale(1.5f);
        FiniteTimeAction* action = testCase.make();
        // The reverse is made before either action has run, so it can depend only on the action's
        // own settings and not on a start state taken from the node.
        FiniteTimeAction* back = action->reverse();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getDuration(), action->getDuration());
        node->runAction(Sequence::create(action, back));
        // Enough for the longest case: the bezier takes 0.3 s each way, which is 36 frames.
        step(60);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(node->getPosition(), kRest);
        EXPECT_EQ(node->getRotation(), 10.0f);
        EXPECT_EQ(node->getScaleX(), 1.5f);
        EXPECT_EQ(node->getScaleY(), 1.5f);
        node->removeFromParent();
    }
}

TEST_F(RelativeActionTest, AReversedSequenceRunsItsPartsBackwards) {
    Node* node = addNode();
    Sequence* forward =
        Sequence::create(CallFunc::create(logger("a")), MoveBy::create(0.1f, Vec2(5, 0)),
                         CallFunc::create(logger("b")));
    // Starts where the forward move would have ended, so the reversed move brings the node to the
    // origin. The instant parts swap places too: "b" runs on the first frame and "a" on frame 6,
    // when the 0.1 s move ends.
    node->setPosition(5, 0);
    node->runAction(forward->reverse());
    step(6);
    EXPECT_EQ(log, (Strings{"b@1", "a@6"}));
    EXPECT_EQ(node->getPosition(), Vec2());
}

// Callers must check reverse() for null: an action that gives an end state has none, and one such
// part makes the reverse of a whole sequence, repeat or ease null.
TEST_F(RelativeActionTest, AbsoluteActionsHaveNoReverse) {
    EXPECT_EQ(MoveTo::create(1, Vec2())->reverse(), nullptr);
    EXPECT_EQ(JumpTo::create(1, Vec2(), 1, 1)->reverse(), nullptr);
    EXPECT_EQ(BezierTo::create(1, {})->reverse(), nullptr);
    EXPECT_EQ(ScaleTo::create(1, 2)->reverse(), nullptr);
    EXPECT_EQ(RotateTo::create(1, 2)->reverse(), nullptr);
    EXPECT_EQ(FadeTo::create(1, 2)->reverse(), nullptr);
    EXPECT_EQ(RemoveSelf::create()->reverse(), nullptr);
    // ... and nor does anything built on one.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, Vec2()), MoveTo::create(1, Vec2()))->reverse(),
              nullptr);
    EXPECT_EQ(Repeat::create(ScaleTo::create(1, 2), 2)->reverse(), nullptr);
    EXPECT_EQ(EaseBackOut::create(MoveTo::create(1, Vec2()))->reverse(), nullptr);
    // Fades in and out undo each other.
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1)->reverse()), nullptr);
    // The dynamic_cast yields null for a missing reverse as well as for one of the wrong type, so
    // this single check covers both.
    EXPECT_NE(dynamic_cast<FadeIn*>(FadeOut::create(1)->reverse()), nullptr);
    AutoreleasePool::shared().drain();
}

TEST_F(RelativeActionTest, AClonedActionRunsOnItsOwn) {
    Node* first = addNode();
    Node* second = addNode(Vec2(100, 0));
    Action* original = Sequence::create(MoveBy::create(0.1f, Vec2(3, 0)),
                                        JumpBy::create(0.1f, Vec2(0, 4), 10.0f, 1));
    first->runAction(original);
    step(3);
    // Cloned halfway through the first move. The copy has no target yet and must start from its
    // first part; 12 steps are its full 0.2 s, while the original has had 15.
    Action* copy = original->clone();
    EXPECT_EQ(copy->getTarget(), nullptr);
    second->runAction(copy);
    step(12);
    EXPECT_EQ(first->getPosition(), Vec2(3, 4));
    EXPECT_EQ(second->getPosition(), Vec2(103, 4));
}

}  // namespace
}  // namespace eng::testing_support
