#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/base/Lifetime.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using eng::Node;
using eng::RefPtr;

constexpr float kFrame = 1.0f / 60.0f;

// A node whose callbacks write into its own memory, so that a call after its destruction is a
// use after free under the address sanitizer.
class Listener : public Node {
public:
    static Listener* create() { return eng::createObject<Listener>(); }
    int heard = 0;
};

// A scene that outlives the listeners: it holds what they hand out.
class NodeLifetimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* director = eng::Director::getInstance();
        director->setOpenGLView(eng::GLView::createWithRect("test", eng::Rect(0, 0, 1136, 640)));
        scene = eng::Scene::create();
        director->runWithScene(scene);
        frame();
    }
    void TearDown() override {
        eng::Director::destroyInstance();
        eng::AutoreleasePool::shared().drain();
    }

    static void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            eng::Director::getInstance()->mainLoop(kFrame);
        }
    }

    // A listener on stage, held only by the scene.
    Listener* addListener() {
        Listener* listener = Listener::create();
        scene->addChild(listener);
        return listener;
    }
    // Removes it and lets the frame's pool destroy it.
    static void destroy(Listener* listener) {
        listener->removeFromParent();
        frame();
    }

    eng::Scene* scene = nullptr;
};

TEST(LifetimeTest, TokensDieWithTheirLifeAndANewLifeHandsOutLiveOnes) {
    eng::LifeToken orphan;
    EXPECT_FALSE(orphan.isAlive());

    eng::LifeToken first;
    eng::LifeToken second;
    {
        eng::Lifetime lifetime;
        first = lifetime.token();
        EXPECT_TRUE(first.isAlive());
        lifetime.end();
        EXPECT_FALSE(first.isAlive());
        second = lifetime.token();
        EXPECT_TRUE(second.isAlive());
    }
    EXPECT_FALSE(first.isAlive());
    EXPECT_FALSE(second.isAlive());
}

TEST_F(NodeLifetimeTest, TokenLivesUntilCleanupOrDestruction) {
    struct Case {
        const char* name;
        std::function<void(Listener*)> leave;
        bool aliveAfter;
    };
    const Case cases[] = {
        {"stays on stage", [](Listener*) {}, true},
        {"detached without cleanup, to be re-added",
         [](Listener* node) { node->removeFromParentAndCleanup(false); }, true},
        {"removed", [](Listener* node) { node->removeFromParent(); }, false},
        {"parent removed", [](Listener* node) { node->getParent()->removeFromParent(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        scene->addChild(parent);
        RefPtr<Listener> node(Listener::create());
        parent->addChild(node.get());
        const eng::LifeToken token = node->getLifeToken();
        c.leave(node.get());
        EXPECT_EQ(token.isAlive(), c.aliveAfter);
        // Re-added after its end, the node starts a new life.
        if (!c.aliveAfter) {
            node->removeFromParentAndCleanup(false);
            scene->addChild(node.get());
            EXPECT_TRUE(node->getLifeToken().isAlive());
            EXPECT_FALSE(token.isAlive());
            node->removeFromParent();
        }
        const eng::LifeToken last = node->getLifeToken();
        parent->removeFromParent();
        node.reset();
        frame();
        EXPECT_FALSE(last.isAlive());
    }
}

// Each way a node hands a callback to something that outlives it; the node is destroyed while
// the callback is pending, then the callback comes due. An untied callback handed out the same
// way beside it shows that it did come due.
TEST_F(NodeLifetimeTest, CallbacksTiedToANodeAreDroppedOnceItIsGone) {
    struct Case {
        const char* name;
        // Hands the tied callback out and answers how to make it come due.
        std::function<std::function<void()>(Listener*, Node* keeper, std::function<void()>)> hand;
    };
    const Case cases[] = {
        {"an action on another node",
         [](Listener*, Node* keeper, std::function<void()> call) {
             keeper->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f),
                                                     eng::CallFunc::create(std::move(call))));
             return [] { frame(10); };
         }},
        {"a timer of another target",
         [](Listener*, Node* keeper, std::function<void()> call) {
             keeper->scheduleOnce([call = std::move(call)](float) { call(); }, 0.1f, "answer");
             return [] { frame(10); };
         }},
        {"another node's callback",
         [](Listener*, Node* keeper, std::function<void()> call) {
             keeper->setOnExitCallback(std::move(call));
             return [keeper] { keeper->removeFromParent(); };
         }},
        {"a service answer on the main-thread queue",
         [](Listener*, Node*, std::function<void()> call) {
             eng::Director::getInstance()->getScheduler()->performFunctionInMainThread(
                 std::move(call));
             return [] { frame(); };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* keeper = Node::create();
        scene->addChild(keeper);
        // Held here as well: one case makes the callback come due by removing the keeper.
        const eng::RefPtr<Node> held(keeper);
        Listener* listener = addListener();
        const eng::LifeToken token = listener->getLifeToken();
        // Paused until the listener is gone, so that nothing comes due early.
        keeper->pause();
        // Counted outside the listener as well, so that a call after its end fails the test
        // in any build, not only under the address sanitizer.
        int tiedCalls = 0;
        int untiedCalls = 0;
        const std::function<void()> tied = eng::tiedTo(listener, [&tiedCalls, listener] {
            ++tiedCalls;
            ++listener->heard;
        });
        const std::function<void()> due = c.hand(listener, keeper, [&untiedCalls, tied] {
            ++untiedCalls;
            tied();
        });
        destroy(listener);
        ASSERT_FALSE(token.isAlive());
        keeper->resume();
        due();
        EXPECT_EQ(untiedCalls, 1) << "the callback came due";
        EXPECT_EQ(tiedCalls, 0) << "the tied part ran after its node was gone";
        keeper->removeFromParent();
    }
}

TEST_F(NodeLifetimeTest, TiedCallbackRunsWhileItsNodeLives) {
    Listener* listener = addListener();
    Node* keeper = Node::create();
    scene->addChild(keeper);
    keeper->runAction(
        eng::CallFunc::create(eng::tiedTo(listener, [listener] { ++listener->heard; })));
    frame(2);
    EXPECT_EQ(listener->heard, 1);
}

TEST_F(NodeLifetimeTest, OwnCustomListenerHearsOnlyOnStageAndGoesWithItsNode) {
    RefPtr<Listener> listener(addListener());
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    Listener* raw = listener.get();
    ASSERT_NE(
        listener->addCustomEventListener("Answer", [raw](eng::EventCustom*) { ++raw->heard; }),
        nullptr);

    events->dispatchCustomEvent("Answer");
    EXPECT_EQ(listener->heard, 1);

    listener->removeFromParent();
    events->dispatchCustomEvent("Answer");
    EXPECT_EQ(listener->heard, 1);

    listener.reset();
    frame();
    EXPECT_EQ(events->getCustomEventListenerCount("Answer"), 0u);
    events->dispatchCustomEvent("Answer");
}

}  // namespace
