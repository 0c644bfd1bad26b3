/*
 * Tests who receives a touch and in what order: fixed priorities, draw order, claims and
 * swallowing, and the conditions that shut a node out, such as being hidden, clipped, paused,
 * disabled or off stage. Most tests build a small tree on the fixture's scene, attach labelled
 * listeners, send fingers and compare the log entry by entry. A one-by-one listener hears the rest
 * of a touch only if it claimed the start, and a claim that also swallows hides the finger from
 * the listeners behind. One test checks the order on a larger generated tree against the order in
 * which a frame visited the nodes.
 */
#include "engine/nodes/ClipRectNode.h"
#include "tests/engine/events/EventTestScene.h"

#include <gmock/gmock.h>

#include <map>

namespace eng::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TouchDispatchTest : public EventTestScene {};

// Negative fixed priorities come first in ascending order, then the scene graph from front to
// back, then the positive ones. Within the graph, children with z 0 or more come before their
// parent and children with negative z after it; of two siblings with equal z the later arrival
// comes first. No listener swallows, so the finger visits them all.
TEST_F(TouchDispatchTest, ListenersRunFrontToBackInReverseDrawOrder) {
    // scene
    //   back (z 0)          children: backBehind (z -1), backChild (z 0)
    //   front (z 2)         children: first (z 0), second (z 0, arrives later)
    //   middle (z 1)
    Node* back = addNode(scene, 0);
    Node* backBehind = addNode(back, -1);
    Node* backChild = addNode(back, 0);
    Node* front = addNode(scene, 2);
    Node* first = addNode(front, 0);
    Node* second = addNode(front, 0);
    Node* middle = addNode(scene, 1);
    // Registered out of order: registration must not matter across nodes.
    listenOneByOne(middle, "middle", false, [](Touch*) { return false; });
    listenOneByOne(scene, "scene", false, [](Touch*) { return false; });
    listenOneByOne(backBehind, "backBehind", false, [](Touch*) { return false; });
    listenOneByOne(front, "front", false, [](Touch*) { return false; });
    listenOneByOne(back, "back", false, [](Touch*) { return false; });
    listenOneByOne(first, "first", false, [](Touch*) { return false; });
    listenOneByOne(backChild, "backChild", false, [](Touch*) { return false; });
    listenOneByOne(second, "second", false, [](Touch*) { return false; });
    listenFixedOneByOne(5, "fixed5", false);
    listenFixedOneByOne(-1, "fixed-1", false);
    listenFixedOneByOne(-10, "fixed-10", false);
    frame();

    down(1);
    EXPECT_THAT(takeLog(), ElementsAre("fixed-10 began 1", "fixed-1 began 1", "second began 1",
                                       "first began 1", "front began 1", "middle began 1",
                                       "backChild began 1", "back began 1", "backBehind began 1",
                                       "scene began 1", "fixed5 began 1"));
    up(1);
    // The listeners with fixed priority claim the touch and log its end, which does not matter
    // here.
    takeLog();

    // The order is kept between dispatches only while the tree stays as it is: a new z counts at
    // once.
    back->setLocalZOrder(5);
    down(2);
    std::vector<std::string> order = takeLog();
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(order[2], "backChild began 2");
    EXPECT_EQ(order[3], "back began 2");
    EXPECT_EQ(order[4], "backBehind began 2");
}

// A bushy tree of mixed z orders, some reordered after they arrived: the touch reaches the
// listeners exactly in the reverse of the order the frame drew their nodes.
TEST_F(TouchDispatchTest, ListenersOfABushyTreeRunInReverseDrawOrder) {
    // A small generator with a fixed start, so that each run builds the same tree and a failure
    // can be repeated. The arithmetic wraps at 32 bits, which is well defined for unsigned values.
    std::uint32_t state = 12345;
    const auto next = [&state](std::uint32_t below) {
        state = state * 1664525u + 1013904223u;
        // Drops the low eight bits first, because in a generator of this kind they repeat after
        // short periods. The result lies between 0 and below - 1, so `below` must not be 0.
        return (state >> 8) % below;
    };
    std::vector<Node*> nodes = {scene};
    for (int i = 0; i < 80; ++i) {
        // Any node made so far may become the parent, the scene included, which gives both deep
        // and wide branches. The z orders run from -2 to 2.
        Node* parent = nodes[next(static_cast<std::uint32_t>(nodes.size()))];
        nodes.push_back(addNode(parent, static_cast<int>(next(5)) - 2));
    }
    for (int i = 0; i < 10; ++i) {
        // Picks from indexes 1 to 80; index 0 is the scene, which has no siblings to be reordered
        // among.
        Node* node = nodes[1 + next(static_cast<std::uint32_t>(nodes.size() - 1))];
        node->setLocalZOrder(static_cast<int>(next(5)) - 2);
    }
    // Every other node listens, registered in a shuffled order.
    std::vector<Node*> listening;
    // Starts at index 0, so the scene listens too: 41 listeners for 81 nodes.
    for (std::size_t i = 0; i < nodes.size(); i += 2) {
        listening.push_back(nodes[i]);
    }
    // Shuffles from the end: position i - 1 is swapped with a random one from 0 to i - 1, and
    // earlier positions are still open to later swaps.
    for (std::size_t i = listening.size(); i > 1; --i) {
        std::swap(listening[i - 1], listening[next(static_cast<std::uint32_t>(i))]);
    }
    // Labelled once: a node that moves arrives again.
    std::map<const Node*, std::string> labels;
    for (Node* node : listening) {
        labels[node] = std::to_string(node->getOrderOfArrival());
        listenOneByOne(node, labels[node], false, [](Touch*) { return false; });
    }
    const auto expectReverseDrawOrder = [&](int finger) {
        // Draws the tree in its present state, which renews the visit orders that the sort below
        // reads.
        frame();
        std::vector<const Node*> drawn;
        for (const Node* node : listening) {
            // A node taken off the scene is not drawn and must get no touch, so it is left out of
            // the expected list.
            if (node == scene || node->getScene() == scene) {
                drawn.push_back(node);
            }
        }
        std::sort(drawn.begin(), drawn.end(), [](const Node* a, const Node* b) {
            // Descending: the node visited last lies on top and hears the finger first.
            return a->getVisitOrder() > b->getVisitOrder();
        });
        std::vector<std::string> expected;
        for (const Node* node : drawn) {
            expected.push_back(labels[node] + " began " + std::to_string(finger));
        }
        down(finger);
        // Lifts the finger before the next change. It adds nothing to the log, as the listeners
        // refused the touch.
        up(finger);
        EXPECT_EQ(takeLog(), expected);
    };
    expectReverseDrawOrder(1);

    // Between touches the tree changes in every way that moves nodes in the drawing; each touch
    // must follow the new drawing, not the order of the touch before.
    RefPtr<Node> detached;
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"reordered", [&] { nodes[7]->setLocalZOrder(-2); }},
        {"reordered by the parent",
         [&] { nodes[3]->getParent()->reorderChild(nodes[3], nodes[3]->getLocalZOrder()); }},
        {"moved to another parent",
         [&] {
             Node* moved = nodes[12];
             // Walks from the candidate up to the root. Meeting `moved` on the way means that the
             // candidate is the moved node or lies below it, and hanging the node there would
             // close a loop in the tree.
             const auto outside = [moved](Node* node) {
                 for (; node != nullptr; node = node->getParent()) {
                     if (node == moved) {
                         return false;
                     }
                 }
                 return true;
             };
             // Starts behind the scene and also skips the present parent, so the node really
             // changes branches. The result is used without a check, so the generated tree has to
             // contain such a node.
             Node* parent = *std::find_if(nodes.begin() + 1, nodes.end(), [&](Node* node) {
                 return outside(node) && node != moved->getParent();
             });
             // Takes a reference before the removal, so that the node survives the time without a
             // parent.
             detached = moved;
             moved->removeFromParent();
             parent->addChild(moved, 1);
         }},
        {"taken off the scene",
         [&] {
             detached = nodes[20];
             nodes[20]->removeFromParent();
         }},
        {"put back", [&] { scene->addChild(detached.get(), -1); }},
    };
    int finger = 2;
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        expectReverseDrawOrder(finger++);
    }
}

// Swallowing has an effect only together with a claim. A front listener that refuses hears the
// start and nothing more, and the finger goes on to both listeners behind it even though
// swallowing is switched on.
TEST_F(TouchDispatchTest, ClaimAndSwallowDecideWhoSeesTheRestOfTheTouch) {
    struct Case {
        const char* name;
        bool frontClaims;
        bool frontSwallows;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"claimed and swallowed", true, true, {"front began 1", "front moved 1", "front ended 1"}},
        {"claimed, not swallowed",
         true,
         false,
         {"front began 1", "back began 1", "all began 1", "front moved 1", "back moved 1",
          "all moved 1", "front ended 1", "back ended 1", "all ended 1"}},
        {"refused although swallowing",
         false,
         true,
         {"front began 1", "back began 1", "all began 1", "back moved 1", "all moved 1",
          "back ended 1", "all ended 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* back = addNode(scene, 0);
        Node* front = addNode(scene, 1);
        const bool claims = c.frontClaims;
        listenOneByOne(front, "front", c.frontSwallows, [claims](Touch*) { return claims; });
        listenOneByOne(back, "back", false);
        listenAllAtOnce(back, "all");
        down(1);
        move(1);
        up(1);
        EXPECT_EQ(takeLog(), c.expected);
        // Takes the listeners of this case off the stage, or they would log in the next one too.
        back->removeFromParent();
        front->removeFromParent();
    }
}

// Each finger is claimed separately: lifting finger 1 leaves the claim on finger 2, which then
// ends with a cancel. Both ways of ending remove the touch from the list.
TEST_F(TouchDispatchTest, ClaimsEndWithTheTouch) {
    Node* node = addNode(scene);
    auto* listener = listenOneByOne(node, "node", false);
    down({1, 2});
    EXPECT_EQ(listener->getClaimedTouches().size(), 2u);
    up(1);
    ASSERT_EQ(listener->getClaimedTouches().size(), 1u);
    EXPECT_EQ(listener->getClaimedTouches()[0]->getId(), 2);
    input.touchesCancelled({{2, Vec2()}}, PointSpace::DESIGN);
    EXPECT_THAT(listener->getClaimedTouches(), IsEmpty());
    EXPECT_THAT(takeLog(),
                ElementsAre("node began 1", "node began 2", "node ended 1", "node cancelled 2"));
}

// Hiding the parent silences its own listener and the child's. The child would swallow, but while
// hidden it does not keep the finger from `behind`.
TEST_F(TouchDispatchTest, HiddenNodesAndHiddenAncestorsGetNoTouches) {
    Node* parent = addNode(scene, 1);
    Node* child = addNode(parent);
    Node* behind = addNode(scene, 0);
    listenOneByOne(child, "child", true);
    listenAllAtOnce(parent, "parent");
    listenOneByOne(behind, "behind", false);

    parent->setVisible(false);
    down(1);
    up(1);
    EXPECT_THAT(takeLog(), ElementsAre("behind began 1", "behind ended 1"));

    parent->setVisible(true);
    down(2);
    // Visible again, the child lies in front and swallows, so neither `parent` nor `behind` hears
    // finger 2.
    EXPECT_THAT(takeLog(), ElementsAre("child began 2"));

    // Hidden while the finger is down: the claim ends with a cancel, once.
    parent->setVisible(false);
    up(2);
    EXPECT_THAT(takeLog(), ElementsAre("child cancelled 2"));
    down(3);
    up(3);
    EXPECT_THAT(takeLog(), ElementsAre("behind began 3", "behind ended 3"));
}

TEST_F(TouchDispatchTest, TouchesStartingOutsideAClippingAncestorDoNotReachItsChildren) {
    // Finger k goes down at (10 k, 0); the clip shows x from 0 to 25.
    auto* clip = eng::ClipRectNode::create(eng::Rect(0, 0, 25, 10));
    scene->addChild(clip, 1);
    Node* inside = addNode(clip);
    listenOneByOne(inside, "inside", false);
    listenAllAtOnce(inside, "many");
    // Finger 1 starts at x 10, inside the clip, and finger 3 at x 30, outside. Both come in one
    // event, so the listener for all touches must get a list from which finger 3 has been taken
    // out.
    down(std::vector<int>{1, 3});
    EXPECT_THAT(takeLog(), ElementsAre("inside began 1", "many began 1"));
    clip->setClippingEnabled(false);
    // Finger 4 starts at x 40, which the clip would have shut out, and arrives because clipping is
    // off.
    down(4);
    EXPECT_THAT(takeLog(), ElementsAre("inside began 4", "many began 4"));
}

// The touch was claimed on stage, so the listener must be told that it is over, and as a cancel,
// since the node is no longer there to take a normal end.
TEST_F(TouchDispatchTest, AClaimerThatLeavesTheStageMidTouchIsCancelled) {
    Node* node = addNode(scene, 1);
    listenOneByOne(node, "node", true);
    // Keeps the node alive after its removal. A destroyed node would take its listener along and
    // there would be nobody left to cancel.
    node->retain();
    down(1);
    node->removeFromParent();
    up(1);
    EXPECT_THAT(takeLog(), ElementsAre("node began 1", "node cancelled 1"));
    node->release();
}

TEST_F(TouchDispatchTest, DisabledListenersAndADisabledDispatcherDeliverNothing) {
    Node* node = addNode(scene);
    auto* single = listenOneByOne(node, "single", true);
    auto* multi = listenAllAtOnce(node, "multi");
    single->setEnabled(false);
    multi->setEnabled(false);
    down(1);
    up(1);
    EXPECT_THAT(takeLog(), IsEmpty());

    // Enabling only the second listener also shows that a disabled listener swallows nothing, as
    // `single` would otherwise take finger 2.
    multi->setEnabled(true);
    down(2);
    up(2);
    EXPECT_THAT(takeLog(), ElementsAre("multi began 2", "multi ended 2"));

    // Both the start and the end fall into the disabled time, so no finger is left half delivered
    // when the dispatcher is switched on again.
    dispatcher()->setEnabled(false);
    down(3);
    up(3);
    dispatcher()->setEnabled(true);
    EXPECT_THAT(takeLog(), IsEmpty());
}

// Covers three ways of being off stage: never added, part of a scene that is not running, and
// removed from the running one. Being registered is not enough to be reached.
TEST_F(TouchDispatchTest, NodesOffStageGetNoTouches) {
    Node* loose = Node::create();  // never added
    listenOneByOne(loose, "loose", false);
    Scene* other = Scene::create();  // not the running scene
    listenOneByOne(addNode(other), "other", false);
    Node* leaving = addNode(scene);
    listenOneByOne(leaving, "leaving", false);

    // Bridges the time between the two parents; the reference is given back once the scene holds
    // the node again.
    leaving->retain();
    leaving->removeFromParentAndCleanup(false);
    down(1);
    up(1);
    EXPECT_THAT(takeLog(), IsEmpty());

    // The listener is not registered a second time. It has to survive a removal without cleanup
    // and work again as soon as the node is back.
    scene->addChild(leaving);
    leaving->release();
    down(2);
    EXPECT_THAT(takeLog(), ElementsAre("leaving began 2"));
}

TEST_F(TouchDispatchTest, SingleBeforeMultiOnOneNodeAndSwallowedFingersNeverReachMulti) {
    Node* back = addNode(scene, 0);
    Node* node = addNode(scene, 1);
    // Registered multi first: one-by-one still goes first at the same node.
    listenAllAtOnce(node, "multi");
    // Claims and swallows finger 1 only. It is still asked about finger 2, hence "single began 2",
    // but it hears nothing more of it.
    listenOneByOne(node, "single", true, [](Touch* touch) { return touch->getId() == 1; });
    listenAllAtOnce(back, "back");

    // Both fingers travel in one event. Once finger 1 has been swallowed, the two listeners for
    // all touches see an event that holds finger 2 alone, in each of the three phases.
    down({1, 2});
    move({1, 2});
    up({1, 2});
    EXPECT_THAT(takeLog(),
                ElementsAre("single began 1", "single began 2", "multi began 2", "back began 2",
                            "single moved 1", "multi moved 2", "back moved 2", "single ended 1",
                            "multi ended 2", "back ended 2"));
}

// The one-by-one listener is called once for each finger and the other one once for all of them,
// both in the order in which the fingers were reported and not sorted by id.
TEST_F(TouchDispatchTest, SeveralNewFingersInOneEventKeepTheirOrder) {
    Node* node = addNode(scene);
    listenAllAtOnce(node, "multi");
    listenOneByOne(node, "single", false, [](Touch*) { return false; });
    down({3, 1, 2});
    EXPECT_THAT(takeLog(), ElementsAre("single began 3", "single began 1", "single began 2",
                                       "multi began 3,1,2"));
    // A finger already down does not begin again; the new one does.
    down({1, 4});
    EXPECT_THAT(takeLog(), ElementsAre("single began 4", "multi began 4"));
    // Finger 9 never went down and is dropped from the list, while 2 and 3 keep their order.
    // "single" refused the fingers and hears no move.
    move({2, 9, 3});
    EXPECT_THAT(takeLog(), ElementsAre("multi moved 2,3"));
}

// Stopping keeps the touch from everything behind, although the stopper claims and swallows
// nothing. As `back` never saw the start, it cannot have a claim on the finger either.
TEST_F(TouchDispatchTest, StopPropagationEndsTheDispatch) {
    Node* back = addNode(scene, 0);
    Node* front = addNode(scene, 1);
    auto* stopper = EventListenerTouchAllAtOnce::create();
    stopper->onTouchesBegan = [this](const std::vector<Touch*>&, Event* event) {
        log.push_back("stopper");
        event->stopPropagation();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(stopper, front);
    listenOneByOne(back, "back", false);
    down(1);
    EXPECT_THAT(takeLog(), ElementsAre("stopper"));
    // A fresh event flows again.
    move(1);
    EXPECT_THAT(takeLog(), IsEmpty());  // back never claimed
    down(2);
    EXPECT_THAT(takeLog(), ElementsAre("stopper"));
}

TEST_F(TouchDispatchTest, CurrentTargetIsTheListenersNode) {
    Node* node = addNode(scene);
    // Starts out null, so the comparison also fails if the handler is not called at all.
    Node* seen = nullptr;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&seen](Touch*, Event* event) {
        seen = event->getCurrentTarget();
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    down(1);
    EXPECT_EQ(seen, node);
}

// Pausing, resuming and removing are each called on the parent with the flag set to true, and each
// must reach the child's two listeners as well. The count for a target, in contrast, covers only
// that node.
TEST_F(TouchDispatchTest, TargetRemovalAndPausingCoverTheSubtree) {
    Node* parent = addNode(scene);
    Node* child = addNode(parent);
    listenOneByOne(parent, "parent", false);
    listenOneByOne(child, "child", false);
    listenAllAtOnce(child, "childMulti");
    EXPECT_EQ(dispatcher()->getEventListenerCountForTarget(child), 2u);

    dispatcher()->pauseEventListenersForTarget(parent, true);
    down(1);
    EXPECT_THAT(takeLog(), IsEmpty());
    dispatcher()->resumeEventListenersForTarget(parent, true);
    down(2);
    EXPECT_THAT(takeLog(), ElementsAre("child began 2", "childMulti began 2", "parent began 2"));

    dispatcher()->removeEventListenersForTarget(parent, true);
    EXPECT_EQ(dispatcher()->getEventListenerCountForTarget(parent), 0u);
    EXPECT_EQ(dispatcher()->getEventListenerCountForTarget(child), 0u);
    down(3);
    EXPECT_THAT(takeLog(), IsEmpty());
}

TEST_F(TouchDispatchTest, ADestroyedNodeTakesItsListenersAlong) {
    Node* node = Node::create();
    // After the pool is drained this is the only reference left, so the release below destroys the
    // node at exactly that point.
    node->retain();
    auto* listener = listenOneByOne(node, "node", false);
    // Keeps the listener itself alive beyond the node, so that its state can still be read in the
    // checks below.
    RefPtr<EventListener> held(listener);
    EXPECT_EQ(dispatcher()->getEventListenerCountForTarget(node), 1u);
    AutoreleasePool::shared().drain();
    node->release();
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_EQ(listener->getAssociatedNode(), nullptr);
    EXPECT_FALSE(dispatcher()->isRegistered(listener));
}

// Adding a registered listener again changes nothing, whether by node or by fixed priority: the
// count stays at 1 and finger 1 is logged once.
TEST_F(TouchDispatchTest, AListenerIsRegisteredOnlyOnce) {
    Node* node = addNode(scene);
    auto* listener = listenOneByOne(node, "node", false);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    dispatcher()->addEventListenerWithFixedPriority(listener, -1);
    EXPECT_EQ(dispatcher()->getEventListenerCount(), 1u);
    down(1);
    EXPECT_THAT(takeLog(), ElementsAre("node began 1"));
    // Removed, it may come back, here with a fixed priority.
    RefPtr<EventListener> held(listener);
    // The listener still has a claim on finger 1 here. Its removal ends the claim without a call,
    // so the `up` that follows is silent.
    dispatcher()->removeEventListener(listener);
    EXPECT_EQ(dispatcher()->getEventListenerCount(), 0u);
    up(1);
    EXPECT_THAT(takeLog(), IsEmpty());
    dispatcher()->addEventListenerWithFixedPriority(listener, -1);
    // The earlier tie to the node must be gone, since the listener now takes its place by priority
    // alone.
    EXPECT_EQ(listener->getAssociatedNode(), nullptr);
    down(2);
    EXPECT_THAT(takeLog(), ElementsAre("node began 2"));
}

}  // namespace
}  // namespace eng::test
