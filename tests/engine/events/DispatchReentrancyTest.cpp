/*
 * Checks what a running dispatch does when one of its own handlers changes the listeners, the
 * scene tree or the running scene, or starts another dispatch. The tests register handlers that
 * make the change, trigger them with a finger or a custom event, and compare the fixture's `log`
 * with an exact sequence. Two rules show throughout: a removal or a disabling counts at once, even
 * for listeners still waiting their turn, while an added listener waits for the next dispatch.
 * Several tests drain the autorelease pool before dispatching, so that creation's leftover
 * references cannot keep an object alive and hide a release that comes too early.
 */
#include "tests/engine/events/EventTestScene.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"

#include <gmock/gmock.h>

namespace eng::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Reports its own destruction, so tests can tell when the last reference went.
class TrackedNode : public Node {
public:
    // Writes through the pointer, so a flag that is set must still exist when the last reference
    // goes. Null means that nobody is watching.
    ~TrackedNode() override {
        if (destroyed != nullptr) {
            *destroyed = true;
        }
    }
    bool* destroyed = nullptr;
};

class DispatchReentrancyTest : public EventTestScene {
protected:
    // A node whose only owner is the scene.
    TrackedNode* addTracked(bool* destroyed, int localZOrder) {
        auto* node = createObject<TrackedNode>();
        node->destroyed = destroyed;
        scene->addChild(node, localZOrder);
        // Creation leaves a reference in the pool. Once it is dropped, removing the node from the
        // scene is enough to destroy it. The raw pointer returned below is therefore good only
        // while something else holds the node.
        AutoreleasePool::shared().drain();
        return node;
    }
};

// The node at z 1 hears the finger before `back` at z 0 and removes itself while its own handler
// runs. The node must outlive the handler, be off stage already, and be gone once `down` has
// returned.
TEST_F(DispatchReentrancyTest, AListenerThatRemovesItsOwnNodeKeepsItAliveUntilTheEnd) {
    bool destroyed = false;
    TrackedNode* node = addTracked(&destroyed, 1);
    Node* back = addNode(scene, 0);
    listenOneByOne(back, "back", false);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        // This drops the only lasting reference to the node whose listener is being called. The
        // lines after it still use the node and the captures, so the dispatch has to hold on to
        // both until the handler returns.
        node->removeFromParent();
        log.push_back(destroyed ? "destroyed inside" : "alive inside");
        log.push_back(node->isRunning() ? "running" : "off stage");
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    AutoreleasePool::shared().drain();

    down(1);
    EXPECT_THAT(takeLog(), ElementsAre("alive inside", "off stage", "back began 1"));
    EXPECT_TRUE(destroyed);
    // The listener left is the one on `back`. The removed node had claimed finger 1 by returning
    // true, yet it hears neither an end nor a cancel, because its listener went with it.
    EXPECT_EQ(dispatcher()->getEventListenerCount(), 1u);
    up(1);
    EXPECT_THAT(takeLog(), ElementsAre("back ended 1"));
}

// The changer sits in front and runs first; the victim behind it is still due in the same
// dispatch. Whichever way the victim is put out of action, it must hear neither the start of the
// finger nor its end, so "changer" is the whole log.
TEST_F(DispatchReentrancyTest, ChangesToLaterListenersTakeEffectAtOnce) {
    struct Case {
        const char* name;
        std::function<void(EventDispatcher*, EventListener* victim, Node* victimNode)> change;
    };
    const std::vector<Case> cases = {
        {"removed", [](EventDispatcher* d, EventListener* v, Node*) { d->removeEventListener(v); }},
        {"disabled", [](EventDispatcher*, EventListener* v, Node*) { v->setEnabled(false); }},
        {"node hidden", [](EventDispatcher*, EventListener*, Node* n) { n->setVisible(false); }},
        {"node removed", [](EventDispatcher*, EventListener*, Node* n) { n->removeFromParent(); }},
        {"all of the scene removed",
         [](EventDispatcher*, EventListener*, Node* n) { n->getParent()->removeAllChildren(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* back = addNode(scene, 0);
        Node* front = addNode(scene, 1);
        EventListener* victim = listenAllAtOnce(back, "back");
        auto* changer = EventListenerTouchOneByOne::create();
        changer->onTouchBegan = [&, back, victim](Touch*, Event*) {
            log.push_back("changer");
            c.change(dispatcher(), victim, back);
            // Refusing the touch keeps the changer out of `up`, and as nothing is swallowed, only
            // the change itself can keep the finger from the victim.
            return false;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(changer, front);
        down(1);
        up(1);
        EXPECT_THAT(takeLog(), ElementsAre("changer"));
        // Leaves an empty scene for the next case, so that nodes and listeners of one case cannot
        // log in another. In the last case the handler has already emptied it.
        scene->removeAllChildren();
        frame();
    }
}

// Both new listeners would come after the running one: `back` lies behind `front`, and a positive
// fixed priority follows the scene graph. A dispatch that read the live list would reach them with
// finger 1, so the empty log shows that it does not.
TEST_F(DispatchReentrancyTest, ListenersAddedDuringADispatchJoinTheNextOne) {
    Node* back = addNode(scene, 0);
    Node* front = addNode(scene, 1);
    auto* adder = EventListenerTouchOneByOne::create();
    bool added = false;
    adder->onTouchBegan = [&](Touch*, Event*) {
        // Finger 2 calls this handler again; without the flag it would register a second pair.
        if (!added) {
            added = true;
            listenOneByOne(back, "late", false);
            listenFixedOneByOne(10, "lateFixed", false);
        }
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(adder, front);
    down(1);
    EXPECT_THAT(takeLog(), IsEmpty());
    down(2);
    EXPECT_THAT(takeLog(), ElementsAre("late began 2", "lateFixed began 2"));
}

// The swap of scenes waits for the frame, so finger 1 still travels through the whole old scene
// and reaches `back` after the handler asked for the new one.
TEST_F(DispatchReentrancyTest, ReplacingTheSceneInsideAHandlerAppliesOnTheNextFrame) {
    Node* back = addNode(scene, 0);
    Node* front = addNode(scene, 1);
    // Held here because the pool is drained before the handler passes the scene to the director.
    RefPtr<Scene> next(Scene::create());
    listenOneByOne(addNode(next.get()), "next", false);
    listenOneByOne(back, "back", false);
    auto* replacer = EventListenerTouchOneByOne::create();
    replacer->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("replace");
        Director::getInstance()->replaceScene(next.get());
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(replacer, front);
    AutoreleasePool::shared().drain();

    down(1);
    EXPECT_THAT(takeLog(), ElementsAre("replace", "back began 1"));
    frame();
    ASSERT_EQ(Director::getInstance()->getRunningScene(), next.get());
    // The old scene's claimers are off stage: their finger ends in silence.
    up(1);
    EXPECT_THAT(takeLog(), IsEmpty());
    down(2);
    EXPECT_THAT(takeLog(), ElementsAre("next began 2"));
}

// The first callback removes itself and the second, and adds a new one. The second is skipped
// although it was due, the new one waits, and the third then clears the whole name, the new one
// included. That is why the count is 0 and the second dispatch is silent.
TEST_F(DispatchReentrancyTest, CustomListenersMayRemoveEachOtherAndThemselves) {
    EventListenerCustom* second = nullptr;
    // `first` is captured by reference because it gets its value only when this call returns. A
    // copy would hold an indeterminate pointer.
    EventListenerCustom* first = dispatcher()->addCustomEventListener("Ping", [&](EventCustom*) {
        log.push_back("first");
        // The callback goes on using its captures after removing its own listener, so the closure
        // must live until it returns.
        dispatcher()->removeEventListener(first);
        dispatcher()->removeEventListener(second);
        dispatcher()->addCustomEventListener("Ping",
                                             [this](EventCustom*) { log.push_back("new"); });
    });
    second = dispatcher()->addCustomEventListener("Ping",
                                                  [&](EventCustom*) { log.push_back("second"); });
    dispatcher()->addCustomEventListener("Ping", [&](EventCustom*) {
        log.push_back("third");
        dispatcher()->removeCustomEventListeners("Ping");
    });
    AutoreleasePool::shared().drain();  // the dispatcher owns the listeners alone

    dispatcher()->dispatchCustomEvent("Ping");
    EXPECT_THAT(takeLog(), ElementsAre("first", "third"));
    EXPECT_EQ(dispatcher()->getCustomEventListenerCount("Ping"), 0u);
    dispatcher()->dispatchCustomEvent("Ping");
    EXPECT_THAT(takeLog(), IsEmpty());
}

// With finger 1, `front` removes itself and the listener on `middle`, then adds "new" to `middle`.
// The dispatch skips both middle listeners and goes on to `back`, which removes its own by target.
TEST_F(DispatchReentrancyTest, TouchListenersMayRemoveEachOtherAndThemselves) {
    Node* back = addNode(scene, 0);
    Node* middle = addNode(scene, 1);
    Node* front = addNode(scene, 2);
    EventListener* victim = listenOneByOne(middle, "middle", false);
    auto* remover = EventListenerTouchOneByOne::create();
    remover->onTouchBegan = [&, remover, victim](Touch*, Event*) {
        log.push_back("front");
        dispatcher()->removeEventListener(remover);
        dispatcher()->removeEventListener(victim);
        listenOneByOne(middle, "new", false);
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(remover, front);
    auto* selfRemover = EventListenerTouchOneByOne::create();
    selfRemover->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("back");
        dispatcher()->removeEventListenersForTarget(back);
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(selfRemover, back);
    AutoreleasePool::shared().drain();  // the dispatcher owns the listeners alone

    down(1);
    EXPECT_THAT(takeLog(), ElementsAre("front", "back"));
    AutoreleasePool::shared().drain();
    // The three listeners registered before the dispatch are gone; the one counted is "new", which
    // finger 2 then reaches alone.
    EXPECT_EQ(dispatcher()->getEventListenerCount(), 1u);
    down(2);
    EXPECT_THAT(takeLog(), ElementsAre("new began 2"));
}

// Finger 2 is delivered completely inside the handler for finger 1. The inner dispatch starts
// after "late" was added and includes it; the outer one keeps the listeners it began with, so
// finger 1 ends at "back".
TEST_F(DispatchReentrancyTest, ATouchDispatchedInsideAHandlerHasTheListenersAddedBeforeIt) {
    Node* back = addNode(scene, 0);
    Node* front = addNode(scene, 1);
    listenOneByOne(back, "back", false);
    auto* feeder = EventListenerTouchOneByOne::create();
    feeder->onTouchBegan = [&](Touch* touch, Event*) {
        log.push_back("front " + std::to_string(touch->getId()));
        // Only finger 1 adds a listener and starts the nested touch. Finger 2 passes through this
        // same handler and must not do so again.
        if (touch->getId() == 1) {
            listenOneByOne(back, "late", false);
            down(2);
        }
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(feeder, front);

    down(1);
    // The outer dispatch goes on in its own order, without the late listener.
    EXPECT_THAT(takeLog(),
                ElementsAre("front 1", "front 2", "back began 2", "late began 2", "back began 1"));
    down(3);
    EXPECT_THAT(takeLog(), ElementsAre("front 3", "back began 3", "late began 3"));
}

// The custom event is dispatched in the middle of a touch event. The current target is read after
// the inner dispatch has returned, so it must not have been cleared by it.
TEST_F(DispatchReentrancyTest, ATouchHandlerMayDispatchACustomEvent) {
    Node* node = addNode(scene);
    dispatcher()->addCustomEventListener("Inner", [this](EventCustom*) { log.push_back("inner"); });
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch*, Event* event) {
        dispatcher()->dispatchCustomEvent("Inner");
        log.push_back(event->getCurrentTarget() != nullptr ? "target kept" : "target lost");
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    down(1);
    EXPECT_THAT(takeLog(), ElementsAre("inner", "target kept"));
}

}  // namespace
}  // namespace eng::test
