/*
 * Checks the scene-graph node: entering and leaving the stage, actions and schedules across
 * detaching, child order and lookup, transforms, cascading colour and opacity, visibility, and
 * changes to the tree made from inside exit callbacks. The fixture puts a running scene on the
 * director, so a node added to it enters the stage at once, and tests that depend on time step the
 * main loop by hand at 60 frames a second. Tests of geometry, ordering and cascading work on trees
 * that are never added to the scene.
 */
#include "engine/actions/MoveBy.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

namespace {

using eng::Node;
using eng::Rect;
using eng::Vec2;

// Shared by all logging nodes and global, so it outlives a single test; SetUp clears it to keep
// one test's calls out of the next.
std::vector<std::string> gCalls;

// Records the engine's own callback order through the settable callbacks.
class LoggingNode : public Node {
public:
    static LoggingNode* create(const std::string& name) {
        auto* node = eng::createObject<LoggingNode>();
        node->setName(name);
        // The name is captured by value, because the callbacks run long after the reference passed
        // to create may have ended.
        node->setOnEnterCallback([name] { gCalls.push_back("enter " + name); });
        node->setOnEnterTransitionDidFinishCallback([name] { gCalls.push_back("finish " + name); });
        node->setOnExitTransitionDidStartCallback(
            [name] { gCalls.push_back("exitStart " + name); });
        node->setOnExitCallback([name] { gCalls.push_back("exit " + name); });
        return node;
    }
};

class NodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        auto* director = eng::Director::getInstance();
        director->setOpenGLView(eng::GLView::createWithRect("test", Rect(0, 0, 1136, 640)));
        scene = eng::Scene::create();
        // The scene must be running before a test body starts: the tests expect enter callbacks
        // and isRunning() to follow directly from addChild, without another frame.
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60.0f);
    }
    void TearDown() override {
        // The director goes first and the pool is drained last, which also frees nodes that a test
        // never attached to the scene.
        eng::Director::destroyInstance();
        eng::AutoreleasePool::shared().drain();
    }

    eng::Scene* scene = nullptr;
};

TEST_F(NodeTest, LifecycleReachesParentsBeforeChildrenAndLeavesChildrenFirst) {
    auto* parent = LoggingNode::create("parent");
    // The child joins while its parent is off stage, so nothing is logged until the parent itself
    // is added to the scene.
    parent->addChild(LoggingNode::create("child"));
    scene->addChild(parent);
    parent->removeFromParent();
    // Each phase passes through the whole subtree before the next one begins: both nodes enter
    // before either finishes, and both start their exit before either exits.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"enter parent", "enter child", "finish parent",
                                                "finish child", "exitStart child",
                                                "exitStart parent", "exit child", "exit parent"}));
}

TEST_F(NodeTest, OffStageNodesAreNotRunningAndReenterWhenAdded) {
    auto* node = Node::create();
    EXPECT_FALSE(node->isRunning());
    scene->addChild(node);
    EXPECT_TRUE(node->isRunning());
    // The test's own reference keeps the node alive while it has no parent; it is given back once
    // the scene holds the node again.
    node->retain();
    node->removeFromParentAndCleanup(false);
    EXPECT_FALSE(node->isRunning());
    EXPECT_EQ(node->getParent(), nullptr);
    scene->addChild(node);
    EXPECT_TRUE(node->isRunning());
    node->release();
}

TEST_F(NodeTest, DetachingWithoutCleanupKeepsActionsAndSchedulesForTheNextParent) {
    auto* tray = Node::create();
    auto* background = Node::create();
    scene->addChild(tray);
    scene->addChild(background);
    auto* piece = Node::create();
    tray->addChild(piece);
    // 60 units in one second is one unit per frame, so the position shows how many frames the
    // action has advanced.
    piece->runAction(eng::MoveBy::create(1.0f, {60, 0}));
    int ticks = 0;
    piece->schedule([&](float) { ++ticks; }, "tick");
    auto* director = eng::Director::getInstance();
    for (int i = 0; i < 30; ++i) {
        director->mainLoop(1.0f / 60.0f);
    }
    // This reference is needed here: frames run while the piece has no parent, and without an
    // owner it could be destroyed during them.
    piece->retain();
    piece->removeFromParentAndCleanup(false);
    for (int i = 0; i < 10; ++i) {
        director->mainLoop(1.0f / 60.0f);  // off stage: nothing moves
    }
    // The 30 frames on stage count and the 10 off stage do not, for the action and the schedule
    // alike.
    EXPECT_NEAR(piece->getPositionX(), 30, 1e-3);
    EXPECT_EQ(ticks, 30);
    background->addChild(piece);
    // Released only after the new parent has taken the piece, so that there is always an owner.
    piece->release();
    for (int i = 0; i < 30; ++i) {
        director->mainLoop(1.0f / 60.0f);
    }
    // 30 frames before and 30 after the move add up to the full second: the action resumed where
    // it stopped instead of starting again, and it has finished.
    EXPECT_FLOAT_EQ(piece->getPositionX(), 60);
    EXPECT_EQ(ticks, 60);
    EXPECT_EQ(piece->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTest, StoppingEverythingKeepsTheGamesPause) {
    auto* node = Node::create();
    scene->addChild(node);
    // Paused first, so that stopping and unscheduling act on a paused node and would show up if
    // they lifted the pause.
    node->pause();
    node->stopAllActions();
    node->unscheduleAllCallbacks();
    node->runAction(eng::MoveBy::create(0.1f, {10, 0}));
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    auto* director = eng::Director::getInstance();
    // Ten frames are more than the six that the 0.1 s action needs, so a lost pause would have
    // moved the node all the way to 10.
    for (int i = 0; i < 10; ++i) {
        director->mainLoop(1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(ticks, 0);
    node->resume();
    for (int i = 0; i < 6; ++i) {
        director->mainLoop(1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(ticks, 6);
}

TEST_F(NodeTest, RemovingWithCleanupStopsActionsAndSchedules) {
    auto* node = Node::create();
    scene->addChild(node);
    node->runAction(eng::MoveBy::create(1.0f, {60, 0}));
    node->schedule([](float) {}, 1.0f, "later");
    // Keeps the node alive past its removal, so that its actions and schedules can still be
    // queried.
    node->retain();
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("later"));
    node->release();
}

TEST_F(NodeTest, ChildrenKeepInsertionOrderWhileDrawOrderFollowsZThenArrival) {
    auto* root = Node::create();
    auto* a = Node::create();
    auto* b = Node::create();
    auto* c = Node::create();
    // Both a and c have z 2, so their arrival decides between them, while b with z -1 is drawn
    // before both although it was added second.
    root->addChild(a, 2);
    root->addChild(b, -1);
    root->addChild(c, 2);
    EXPECT_EQ(root->getChildren()[0], a);
    EXPECT_EQ(root->getChildren()[1], b);
    EXPECT_EQ(root->getChildrenInDrawOrder(), (std::vector<Node*>{b, a, c}));

    // The child list is now c, b, a. Arrival order is kept apart from list position, which is why
    // a is still drawn before c.
    root->swapChildren(0, 2);
    EXPECT_EQ(root->getChildren()[0], c);
    EXPECT_EQ(root->getChildren()[2], a);
    EXPECT_EQ(root->getChildrenInDrawOrder(), (std::vector<Node*>{b, a, c}))
        << "permuting the list leaves the draw order alone";

    a->setLocalZOrder(2);  // re-setting the same z moves it behind its peers' arrival
    EXPECT_EQ(root->getChildrenInDrawOrder(), (std::vector<Node*>{b, c, a}));
}

TEST_F(NodeTest, TagAndNameLookupAndRemoval) {
    auto* root = Node::create();
    root->addChild(Node::create(), 0, 345234);
    root->addChild(Node::create(), 0, "timer");
    ASSERT_NE(root->getChildByTag(345234), nullptr);
    ASSERT_NE(root->getChildByName("timer"), nullptr);
    // Each removal goes through the same key as the lookup above it, so the count reaches 0 only
    // if both matched their own child.
    root->removeChildByTag(345234);
    root->removeChildByName("timer");
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(root->getChildByTag(345234), nullptr);
}

TEST_F(NodeTest, TransformsHonourAnchorScaleAndClockwiseRotation) {
    auto* parent = Node::create();
    parent->setPosition(100, 100);
    auto* child = Node::create();
    // With its anchor in the middle of 40 by 20, the child's local point (20, 10) is the one
    // placed at its position. Added to the parent's (100, 100), that gives (110, 100) in the
    // world.
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    child->setRotation(90);
    parent->addChild(child);

    // The child's centre sits at its position.
    EXPECT_TRUE(child->convertToWorldSpace({20, 10}).fuzzyEquals({110, 100}, 1e-4f));
    // Its right-hand end turns clockwise: from +x to -y.
    EXPECT_TRUE(child->convertToWorldSpace({40, 10}).fuzzyEquals({110, 80}, 1e-4f));
    // A quarter turn swaps the bounding box's sides.
    const Rect box = child->getBoundingBox();
    // The box is measured in the parent's space, so its centre is (10, 0) and not the world
    // position (110, 100).
    EXPECT_NEAR(box.size.width, 20, 1e-4);
    EXPECT_NEAR(box.size.height, 40, 1e-4);
    EXPECT_TRUE(box.center().fuzzyEquals({10, 0}, 1e-4f));
    // Round trip.
    const Vec2 local = child->convertToNodeSpace({123, 87});
    EXPECT_TRUE(child->convertToWorldSpace(local).fuzzyEquals({123, 87}, 1e-3f));
    // This variant measures from the anchor point instead of the lower left corner, so the
    // anchor's own world position becomes (0, 0).
    EXPECT_TRUE(child->convertToNodeSpaceAR({110, 100}).fuzzyEquals({0, 0}, 1e-4f));
}

TEST_F(NodeTest, AnchorsOutsideTheUnitSquareAndNonUniformScale) {
    auto* node = Node::create();
    node->setContentSize({100, 50});
    // The anchor lies at (50, -25) in local units, below the content. Scaled by (2, 0.5), the left
    // edge is at -50 * 2 = -100 and the bottom edge at 25 * 0.5 = 12.5, above the node's position.
    node->setAnchorPoint({0.5f, -0.5f});
    node->setScale(2.0f, 0.5f);
    node->setPosition(0, 0);
    const Rect box = node->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), -100);
    EXPECT_FLOAT_EQ(box.size.width, 200);
    EXPECT_FLOAT_EQ(box.getMinY(), 12.5f);
    EXPECT_FLOAT_EQ(box.size.height, 25);
}

// The transform is kept between frames: every geometry setter must drop the kept one.
TEST_F(NodeTest, EveryGeometrySetterChangesTheKeptTransform) {
    // A new geometry setter needs a case here. Its value must differ from what prepare sets, or a
    // stale transform would equal the expected one and go unnoticed.
    struct Case {
        const char* setter;
        std::function<void(Node&)> change;
    };
    const std::vector<Case> cases = {
        {"position", [](Node& n) { n.setPosition(7, -3); }},
        {"position x", [](Node& n) { n.setPositionX(9); }},
        {"position y", [](Node& n) { n.setPositionY(-9); }},
        {"anchor",
         [](Node& n) {
             n.setAnchorPoint({0.2f, 0.9f});
         }},
        {"ignore anchor", [](Node& n) { n.setIgnoreAnchorPointForPosition(true); }},
        {"content size",
         [](Node& n) {
             n.setContentSize({80, 10});
         }},
        {"scale", [](Node& n) { n.setScale(1.5f); }},
        {"scale x y", [](Node& n) { n.setScale(0.5f, 2.0f); }},
        {"scale x", [](Node& n) { n.setScaleX(3.0f); }},
        {"scale y", [](Node& n) { n.setScaleY(0.25f); }},
        {"rotation", [](Node& n) { n.setRotation(30); }},
        {"rotation back to 0", [](Node& n) { n.setRotation(0); }},
    };
    // Every property starts away from its neutral value. The rotation of 45 is what makes the case
    // that returns it to 0 a real change.
    const auto prepare = [](Node& n) {
        n.setContentSize({40, 20});
        n.setAnchorPoint({0.5f, 0.5f});
        n.setPosition(10, 20);
        n.setRotation(45);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setter);
        auto* kept = Node::create();
        prepare(*kept);
        (void)kept->getNodeToParentTransform();  // computed and kept
        c.change(*kept);
        // The reference node gets the same setup and change, but its transform is first asked for
        // afterwards, so it cannot hold an outdated one.
        auto* fresh = Node::create();
        prepare(*fresh);
        c.change(*fresh);
        const eng::AffineTransform expected = fresh->getNodeToParentTransform();
        const eng::AffineTransform actual = kept->getNodeToParentTransform();
        // Three points that are not on one line fix an affine transform, so agreement at the three
        // corners means agreement everywhere; the fourth point is an extra check.
        for (const Vec2& point : {Vec2(0, 0), Vec2(40, 0), Vec2(0, 20), Vec2(13, 7)}) {
            EXPECT_TRUE(actual.apply(point).fuzzyEquals(expected.apply(point), 1e-4f));
        }
    }
}

TEST_F(NodeTest, LayersIgnoreTheirAnchorAndFillTheWindow) {
    auto* layer = eng::Layer::create();
    // The size is that of the view made in SetUp, although the layer is not on the scene.
    EXPECT_EQ(layer->getContentSize(), eng::Size(1136, 640));
    layer->setPosition(10, 20);
    EXPECT_TRUE(layer->convertToWorldSpace({0, 0}).fuzzyEquals({10, 20}, 1e-4f));
    layer->setIgnoreAnchorPointForPosition(false);
    // Once the anchor counts, the layer's middle sits at (10, 20), so its corner moves back by
    // half the window, 568 and 320, to (-558, -300).
    EXPECT_TRUE(layer->convertToWorldSpace({0, 0}).fuzzyEquals({10 - 568, 20 - 320}, 1e-3f));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    auto* parent = Node::create();
    auto* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(100);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 100);
    child->setOpacity(51);
    // The displayed value is the product of both opacities on a scale of 255: 51 * 100 / 255 = 20.
    EXPECT_EQ(child->getDisplayedOpacity(), 20);
    // A child added after the parent's opacity was set must take it over on joining, with no
    // further setter call.
    auto* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 100);

    parent->setCascadeColorEnabled(true);
    parent->setColor({128, 255, 0});
    // The child's own colour is white, the neutral factor, so it shows the parent's colour
    // unchanged while its own stays as it was.
    EXPECT_EQ(child->getDisplayedColor(), (eng::Color3B{128, 255, 0}));
    EXPECT_EQ(child->getColor(), eng::Color3B::WHITE);
}

TEST_F(NodeTest, VisibilityInTreeLooksAtAncestors) {
    auto* parent = Node::create();
    auto* child = Node::create();
    parent->addChild(child);
    EXPECT_TRUE(child->isVisibleInTree());
    parent->setVisible(false);
    // The node's own flag is untouched by its parent; only the lookup through the tree sees the
    // hidden ancestor.
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInTree());
}

TEST_F(NodeTest, AnExitCallbackMayRemoveASibling) {
    auto* parent = Node::create();
    scene->addChild(parent);
    auto* first = Node::create();
    auto* second = Node::create();
    parent->addChild(first);
    parent->addChild(second);
    first->setOnExitCallback([second] { second->removeFromParent(); });
    // Leaving the stage walks the children, and the first one's callback takes the second out of
    // the list during that walk. The parent may still be read afterwards because no frame has run
    // since it was created, so the pool has not let it go.
    parent->removeFromParent();
    EXPECT_FALSE(first->isRunning());
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(NodeTest, RemovingAllChildrenInsideAChildsExitIsSafe) {
    auto* parent = Node::create();
    scene->addChild(parent);
    for (int i = 0; i < 3; ++i) {
        parent->addChild(Node::create());
    }
    // The callback empties the list while removeChild is still at work on one of its entries, so
    // the outer removal finds its child already gone when the callback returns.
    parent->getChildren()[2]->setOnExitCallback([parent] { parent->removeAllChildren(); });
    parent->removeChild(parent->getChildren()[2]);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, TreeDumpNamesClassesAndState) {
    auto* root = eng::Layer::create();
    auto* child = Node::create();
    child->setTag(7);
    child->setName("frog");
    child->setVisible(false);
    root->addChild(child, 3);
    const std::string dump = root->describeTree();
    EXPECT_NE(dump.find("Layer"), std::string::npos) << dump;
    // The two leading spaces are the indentation of a child one level below the root.
    EXPECT_NE(dump.find("  Node tag=7 name=\"frog\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("z=3 hidden"), std::string::npos) << dump;
}

}  // namespace
