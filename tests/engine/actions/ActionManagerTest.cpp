/*
 * Checks how the action manager orders, pauses, stops and frees the actions of many nodes, above
 * all when a callback changes that set in the middle of a frame. Tests give actions to nodes in
 * the fixture's running scene, step whole frames, and compare the log, positions and action
 * counts. Log entries carry the frame number, so they show both the order of calls and the frame
 * in which a stop took effect. Tracked nodes count destructions to show that no reference outlives
 * a removal. The last test drives a manager directly, without the scene.
 */
#include "ActionTestSupport.h"

#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"

namespace eng::testing_support {
namespace {

using Strings = std::vector<std::string>;
using ActionManagerTest = ActionTest;

// The wrapped call takes no time, so the endless repeat runs it once per frame rather than looping
// within one.
RepeatForever* everyFrame(std::function<void()> function) {
    return RepeatForever::create(CallFunc::create(std::move(function)));
}

TEST_F(ActionManagerTest, TargetsStepInTheOrderTheyGotActionsThenInTheOrderAdded) {
    Node* a = addNode();
    Node* b = addNode();
    Node* c = addNode();
    b->runAction(everyFrame([&] { log.push_back("b1"); }));
    a->runAction(everyFrame([&] { log.push_back("a1"); }));
    b->runAction(everyFrame([&] { log.push_back("b2"); }));
    c->runAction(everyFrame([&] { log.push_back("c1"); }));
    step();
    // Node b comes first because it was given an action before a, although a was created earlier.
    // Its second action was added after a1 yet runs with b1, since actions are grouped by target.
    EXPECT_EQ(log, (Strings{"b1", "b2", "a1", "c1"}));

    // A target that lost all its actions goes to the back when it gets new ones.
    log.clear();
    b->stopAllActions();
    b->runAction(everyFrame([&] { log.push_back("b3"); }));
    step();
    EXPECT_EQ(log, (Strings{"a1", "c1", "b3"}));
}

TEST_F(ActionManagerTest, PausedTargetsWaitWhileOthersRun) {
    Node* paused = addNode();
    Node* running = addNode();
    // 6 units in 0.1 s is 6 frames at 1 unit each, so a position also tells how many frames were
    // counted.
    paused->runAction(MoveBy::create(0.1f, Vec2(6, 0)));
    running->runAction(MoveBy::create(0.1f, Vec2(6, 0)));
    step(2);
    paused->pause();
    EXPECT_TRUE(director->getActionManager()->isTargetPaused(paused));
    step(10);
    // Still at the 2 units reached before the pause. A value in mid-move comes from summed float
    // times, hence the tolerant comparison; finished moves are compared exactly.
    EXPECT_FLOAT_EQ(paused->getPositionX(), 2.0f);
    EXPECT_EQ(running->getPositionX(), 6.0f);
    paused->resume();
    // 2 frames before the pause and 3 after make 5 of 6, so the move must still be running here
    // and end on the next step.
    step(3);
    EXPECT_EQ(paused->getNumberOfRunningActions(), 1u);
    step();
    EXPECT_EQ(paused->getPositionX(), 6.0f);
    EXPECT_EQ(paused->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, AGamePauseAppliesToActionsAddedLater) {
    Node* node = addNode();
    // Paused before it has any action, so the state has to be kept for the node and not just set
    // on the actions present.
    node->pause();
    node->runAction(MoveBy::create(0.1f, Vec2(6, 0)));
    step(10);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    node->resume();
    step(6);
    EXPECT_EQ(node->getPositionX(), 6.0f);
}

TEST_F(ActionManagerTest, OffStageNodesDoNotStepAndContinueWhenAddedAgain) {
    // The handle keeps the node alive while it has no parent, both before it is added and after it
    // is taken out below.
    RefPtr<Node> node = Node::create();
    node->runAction(MoveBy::create(0.1f, Vec2(6, 0)));
    step(10);
    EXPECT_EQ(node->getPositionX(), 0.0f);

    scene->addChild(node.get());
    step(3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 3.0f);
    // Passing false keeps the actions, which wait with 3 of their 6 frames done. The 3 steps after
    // the node returns finish the move.
    node->removeFromParentAndCleanup(false);
    step(10);
    EXPECT_FLOAT_EQ(node->getPositionX(), 3.0f);
    scene->addChild(node.get());
    step(3);
    EXPECT_EQ(node->getPositionX(), 6.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, GamePauseAndLeavingTheStageAreIndependent) {
    RefPtr<Node> node = addNode();
    node->runAction(MoveBy::create(0.1f, Vec2(6, 0)));

    // Re-entering the stage does not undo the game's pause...
    node->pause();
    // Leaving and entering again must restore only the stage side of the waiting. The pause set
    // above still holds, so the next 10 frames move nothing.
    node->removeFromParentAndCleanup(false);
    scene->addChild(node.get());
    step(10);
    EXPECT_EQ(node->getPositionX(), 0.0f);

    // ...and resuming the game does not put an off-stage node back to work.
    node->removeFromParentAndCleanup(false);
    // Lifts the game's pause while the node has no place in the scene. The move needs both
    // conditions, so it starts only after the node is added again.
    node->resume();
    step(10);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    scene->addChild(node.get());
    step(6);
    EXPECT_EQ(node->getPositionX(), 6.0f);
}

TEST_F(ActionManagerTest, ACallbackRemovingItsNodeEndsItsActions) {
    int destroyed = 0;
    Node* node = TrackedNode::create(&destroyed);
    scene->addChild(node);
    Node* other = addNode();
    // The node goes away while its own sequence is being stepped. The manager must then drop the
    // rest of that sequence as well as the node's second action, and still reach the other node in
    // the same frame.
    node->runAction(Sequence::create(CallFunc::create([node] { node->removeFromParent(); }),
                                     CallFunc::create(logger("rest of the sequence"))));
    node->runAction(everyFrame(logger("later action")));
    other->runAction(everyFrame(logger("other node")));
    step(2);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(log, (Strings{"other node@1", "other node@2"}));
}

TEST_F(ActionManagerTest, ACallbackStoppingAllActionsOfItsNodeStopsTheRestAtOnce) {
    Node* node = addNode();
    node->runAction(Sequence::create(CallFunc::create([node] { node->stopAllActions(); }),
                                     CallFunc::create(logger("rest of the sequence"))));
    node->runAction(everyFrame(logger("later action")));
    step(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Unlike removal, stopping the actions leaves the node in the scene.
    EXPECT_EQ(node->getParent(), scene);
}

TEST_F(ActionManagerTest, ACallbackStoppingAnotherNodesActionsTakesEffectThisFrame) {
    Node* before = addNode();
    Node* stopper = addNode();
    Node* after = addNode();
    before->runAction(everyFrame(logger("before")));
    // Sits between two targets in stepping order. The one before has already run in frame 1 and
    // logs once; the one after is stopped before its turn and logs nothing.
    stopper->runAction(CallFunc::create([&] {
        before->stopAllActions();
        after->stopAllActions();
    }));
    after->runAction(everyFrame(logger("after")));
    step(2);
    EXPECT_EQ(log, Strings{"before@1"});
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ACallbackDestroyingAnotherNodeWithActionsIsSafe) {
    int destroyed = 0;
    Node* victim = TrackedNode::create(&destroyed);
    scene->addChild(victim);
    Node* killer = addNode();
    // The killer got its action first, so it steps first and the victim's actions must not run at
    // all. The raw pointer is used a single time, because the call ends after one frame.
    killer->runAction(CallFunc::create([victim] { victim->removeFromParent(); }));
    victim->runAction(everyFrame(logger("victim")));
    victim->runAction(MoveBy::create(1.0f, Vec2(1, 1)));
    step(2);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, RemoveSelfRemovesAndFreesTheNodeOnItsFrame) {
    int destroyed = 0;
    Node* node = TrackedNode::create(&destroyed);
    scene->addChild(node);
    // The delay covers 6 frames, so the node is still a child after 5 steps. Removal on the sixth
    // cleans up the node's actions, which cuts off the call behind it.
    node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                     CallFunc::create(logger("after removal"))));
    step(5);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    step();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(ActionManagerTest, RemoveSelfWithoutCleanupKeepsTheNodesOtherActions) {
    RefPtr<Node> node = addNode();
    // Without cleanup the sequence carries on, so the call after the removal still fires in the
    // same frame.
    node->runAction(Sequence::create(RemoveSelf::create(false), CallFunc::create(logger("after"))));
    node->runAction(MoveBy::create(0.1f, Vec2(6, 0)));
    step();
    EXPECT_EQ(node->getParent(), nullptr);
    // Off stage now: the rest waits for the node to come back.
    EXPECT_EQ(log, Strings{"after@1"});
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, AnActionStoppedAndRestartedByItsOwnCallbackStartsOver) {
    Node* node = addNode();
    // Declared before it is assigned so that the callback can capture it by reference and reach
    // the sequence it belongs to. The handle also keeps the sequence alive between the stop and
    // the restart.
    RefPtr<Sequence> sequence;
    int restarts = 0;
    sequence = Sequence::create(CallFunc::create(logger("start")), DelayTime::create(0.05f),
                                CallFunc::create([&] {
                                    if (restarts++ == 0) {
                                        // The stop has to come first, since running an action that
                                        // is already running is ignored.
                                        node->stopAction(sequence.get());
                                        node->runAction(sequence.get());
                                    }
                                }),
                                CallFunc::create(logger("end")));
    node->runAction(sequence.get());
    step(10);
    // The delay of 0.05 s ends on frame 3, where the callback restarts the sequence. The new run
    // begins on frame 4 and reaches its end on frame 6. No end is logged at frame 3, so the old
    // run did not continue.
    EXPECT_EQ(log, (Strings{"start@1", "start@4", "end@6"}));
    sequence.reset();
}

TEST_F(ActionManagerTest, RemovingEveryActionFromACallbackIsSafe) {
    Node* a = addNode();
    Node* b = addNode();
    // This also removes the action that is making the call, along with a later action of the same
    // node and those of a node not yet stepped.
    a->runAction(everyFrame([&] { director->getActionManager()->removeAllActions(); }));
    a->runAction(everyFrame(logger("a")));
    b->runAction(everyFrame(logger("b")));
    step(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, TagsFindAndStopActions) {
    Node* node = addNode();
    auto tagged = [](int tag) {
        Action* action = MoveBy::create(1.0f, Vec2(1, 0));
        action->setTag(tag);
        return action;
    };
    Action* first = node->runAction(tagged(100));
    Action* second = node->runAction(tagged(100));
    node->runAction(tagged(2));
    node->runAction(tagged(Action::kInvalidTag));

    // With two actions under one tag, the one added first is found.
    EXPECT_EQ(node->getActionByTag(100), first);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // An action carrying the invalid tag is running, yet a lookup by that tag must find nothing.
    EXPECT_EQ(node->getActionByTag(Action::kInvalidTag), nullptr);

    // Stops a single match, the first one, so the second becomes the answer and 3 of 4 actions
    // remain.
    node->stopActionByTag(100);
    EXPECT_EQ(node->getActionByTag(100), second);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);

    node->runAction(tagged(100));
    // Both matches go, the second and the one just added: 4 - 2 = 2 remain.
    node->stopAllActionsByTag(100);
    EXPECT_EQ(node->getActionByTag(100), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);

    // The invalid tag means no tag here, so untagged actions are not swept up by it.
    node->stopAllActionsByTag(Action::kInvalidTag);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
}

TEST_F(ActionManagerTest, ADestroyedNodeLeavesNothingBehind) {
    ActionManager* manager = director->getActionManager();
    int destroyed = 0;
    {
        RefPtr<Node> node = TrackedNode::create(&destroyed);
        node->pause();
        node->runAction(MoveBy::create(1.0f, Vec2(1, 0)));
        node->runAction(DelayTime::create(1.0f));
        EXPECT_EQ(manager->getNumberOfRunningActions(), 2u);
        // Nodes from create() are also held by the pool. Draining it leaves the handle as the last
        // owner, so the node is destroyed at the end of this scope.
        AutoreleasePool::shared().drain();
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);
    // A new node, perhaps at the same address, starts unpaused.
    Node* fresh = addNode();
    EXPECT_FALSE(manager->isTargetPaused(fresh));
    fresh->runAction(MoveBy::create(0.1f, Vec2(6, 0)));
    step(6);
    EXPECT_EQ(fresh->getPositionX(), 6.0f);
}

// The manager on its own, as the director drives it.
TEST(ActionManagerAlone, StepsAddedActionsFromTheNextUpdate) {
    RefPtr<ActionManager> manager(new ActionManager());
    manager->release();  // the handle keeps the only reference
    RefPtr<Node> node = Node::create();
    int calls = 0;
    manager->addAction(CallFunc::create([&] { ++calls; }), node.get());
    // A null action is ignored, as the count of 1 below shows.
    manager->addAction(nullptr, node.get());
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node.get()), 1u);
    EXPECT_EQ(calls, 0);
    // An instant action is added without being called, runs in the first update and is gone after
    // it. The second update must not call it again.
    manager->update(kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);
    manager->update(kFrame);
    EXPECT_EQ(calls, 1);
    node.reset();
    manager.reset();
    // Does what the fixture's TearDown does, since this test has no fixture, after dropping its
    // own node and manager.
    Director::destroyInstance();
    AutoreleasePool::shared().drain();
}

}  // namespace
}  // namespace eng::testing_support
