/*
 * Tests how the dispatcher delivers named custom events and key events. Listeners append to the
 * fixture's log, and takeLog hands it over for comparison, so the checks are mainly about who was
 * called and in what order. Custom listeners run in the order they were registered, while key
 * listeners are ordered by fixed priority and position in the scene. Further tests cover disabled
 * listeners, stopped events, nodes that leave the stage, and a dispatcher that is switched off.
 */
#include "tests/engine/events/EventTestScene.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"

#include <gmock/gmock.h>

namespace eng::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using KeyCode = EventKeyboard::KeyCode;

// A game-style event that carries typed data under its own name.
class StatusEvent : public EventCustom {
public:
    // The name given to the base class is the one listeners must register under. It is passed as
    // text, so renaming the class does not change it.
    explicit StatusEvent(int status) : EventCustom("StatusEvent"), status_(status) {}
    int getStatus() const { return status_; }

private:
    int status_;
};

class CustomAndKeyEventTest : public EventTestScene {
protected:
    // Builds a listener that logs its label with the key code, without registering it. The label
    // is copied into both handlers because they run after this function has returned.
    EventListenerKeyboard* listenKeys(const std::string& label) {
        auto* listener = EventListenerKeyboard::create();
        listener->onKeyPressed = [this, label](KeyCode code, Event*) {
            log.push_back(label + " pressed " + std::to_string(static_cast<int>(code)));
        };
        listener->onKeyReleased = [this, label](KeyCode code, Event*) {
            log.push_back(label + " released " + std::to_string(static_cast<int>(code)));
        };
        return listener;
    }
    static std::string backCode() { return std::to_string(static_cast<int>(KeyCode::BACK)); }
};

TEST_F(CustomAndKeyEventTest, CustomListenersOfANameRunInRegistrationOrder) {
    Node* node = addNode(scene);
    dispatcher()->addCustomEventListener(
        "Sound", [this](EventCustom* event) { log.push_back("first " + event->getEventName()); });
    dispatcher()->addCustomEventListener("Other", [this](EventCustom*) { log.push_back("other"); });
    // A node-bound listener and a fixed one with a lower priority: priority does not reorder
    // custom listeners.
    auto* onNode = EventListenerCustom::create("Sound", [this](EventCustom* event) {
        log.push_back(event->getCurrentTarget() != nullptr ? "node" : "node without target");
    });
    dispatcher()->addEventListenerWithSceneGraphPriority(onNode, node);
    auto* early = EventListenerCustom::create("Sound", [this](EventCustom* event) {
        log.push_back("last " + std::to_string(*static_cast<int*>(event->getUserData())));
    });
    // Despite its name and its priority of -100 this one runs last, because it was registered
    // last.
    dispatcher()->addEventListenerWithFixedPriority(early, -100);

    int data = 7;
    // Passes a pointer to a local variable, which works because the listeners have run by the time
    // this call returns. The listener has to know that it points to an int.
    dispatcher()->dispatchCustomEvent("Sound", &data);
    EXPECT_THAT(takeLog(), ElementsAre("first Sound", "node", "last 7"));
    EXPECT_EQ(dispatcher()->getCustomEventListenerCount("Sound"), 3u);
    EXPECT_EQ(dispatcher()->getCustomEventListenerCount("Missing"), 0u);

    // Off stage, the node's listener stays registered but hears nothing.
    node->retain();
    node->removeFromParentAndCleanup(false);
    dispatcher()->dispatchCustomEvent("Sound", &data);
    EXPECT_THAT(takeLog(), ElementsAre("first Sound", "last 7"));
    node->release();

    // Removes by name and so takes node-bound and fixed listeners alike, while "Other" keeps its
    // one listener.
    dispatcher()->removeCustomEventListeners("Sound");
    EXPECT_EQ(dispatcher()->getCustomEventListenerCount("Sound"), 0u);
    EXPECT_EQ(dispatcher()->getCustomEventListenerCount("Other"), 1u);
}

TEST_F(CustomAndKeyEventTest, SubclassedEventsReachListenersWhoDowncast) {
    std::vector<int> statuses;
    dispatcher()->addCustomEventListener("StatusEvent", [&](EventCustom* event) {
        // The cast is unchecked, so it holds only while the events sent under this name are
        // StatusEvent objects.
        statuses.push_back(static_cast<StatusEvent*>(event)->getStatus());
    });
    auto* event = new StatusEvent(3);
    event->autorelease();
    dispatcher()->dispatchEvent(event);
    StatusEvent onStack(2);
    dispatcher()->dispatchEvent(&onStack);
    // The dispatcher must return any reference it takes and must not leave this event to the pool:
    // an object on the stack cannot be deleted by a release.
    EXPECT_EQ(onStack.getReferenceCount(), 1u);
    EXPECT_THAT(statuses, ElementsAre(3, 2));
}

TEST_F(CustomAndKeyEventTest, DisabledCustomListenersAndStoppedEventsSkipTheRest) {
    auto* disabled = dispatcher()->addCustomEventListener(
        "Ping", [this](EventCustom*) { log.push_back("disabled"); });
    // It was registered first, so it would log before the stopper could end the event. Its absence
    // is due to this call alone.
    disabled->setEnabled(false);
    dispatcher()->addCustomEventListener("Ping", [this](EventCustom* event) {
        log.push_back("stopper");
        // Listeners run in registration order, so this cuts off the one added after it.
        event->stopPropagation();
    });
    dispatcher()->addCustomEventListener("Ping", [this](EventCustom*) { log.push_back("late"); });
    dispatcher()->dispatchCustomEvent("Ping");
    EXPECT_THAT(takeLog(), ElementsAre("stopper"));
}

TEST_F(CustomAndKeyEventTest, EveryActiveKeyboardListenerGetsEveryKeyFrontToBack) {
    Node* back = addNode(scene, 0);
    Node* front = addNode(scene, 1);
    Node* hidden = addNode(scene, 2);
    hidden->setVisible(false);
    // Not added to the scene, so its key listener is expected to stay silent.
    Node* offStage = Node::create();
    dispatcher()->addEventListenerWithSceneGraphPriority(listenKeys("back"), back);
    // Registered in mixed order on purpose. Negative fixed priority runs before the scene
    // listeners and positive runs after them; between the two, the higher z-order comes first,
    // which gives 2, 1, 0.
    dispatcher()->addEventListenerWithFixedPriority(listenKeys("fixedLast"), 1);
    dispatcher()->addEventListenerWithSceneGraphPriority(listenKeys("front"), front);
    dispatcher()->addEventListenerWithSceneGraphPriority(listenKeys("hidden"), hidden);
    dispatcher()->addEventListenerWithSceneGraphPriority(listenKeys("offStage"), offStage);
    dispatcher()->addEventListenerWithFixedPriority(listenKeys("fixedFirst"), -1);
    auto* disabled = listenKeys("disabled");
    disabled->setEnabled(false);
    dispatcher()->addEventListenerWithSceneGraphPriority(disabled, front);

    input.keyPressed(KeyCode::BACK);
    input.keyReleased(KeyCode::BACK);
    const std::string b = backCode();
    // The hidden node is included: being invisible does not stop keys, while being off stage or
    // disabled does. The press goes through all five listeners before the release begins.
    EXPECT_THAT(takeLog(), ElementsAre("fixedFirst pressed " + b, "hidden pressed " + b,
                                       "front pressed " + b, "back pressed " + b,
                                       "fixedLast pressed " + b, "fixedFirst released " + b,
                                       "hidden released " + b, "front released " + b,
                                       "back released " + b, "fixedLast released " + b));
}

TEST_F(CustomAndKeyEventTest, AKeyHandlerThatRemovesAnotherScreenIsSafe) {
    Node* back = addNode(scene, 0);
    Node* front = addNode(scene, 1);
    auto* closer = EventListenerKeyboard::create();
    closer->onKeyReleased = [&](KeyCode, Event*) {
        log.push_back("close");
        // Takes away the node whose listener is next in line, and then the node whose handler is
        // running. The dispatcher must skip the first and keep the second's listener usable until
        // the handler returns.
        back->removeFromParent();
        front->removeFromParent();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(closer, front);
    dispatcher()->addEventListenerWithSceneGraphPriority(listenKeys("back"), back);
    // Lets go of the pool's references beforehand. Otherwise they would keep objects alive through
    // the removal, and the test would not show what happens when they can die during dispatch.
    AutoreleasePool::shared().drain();
    input.keyReleased(KeyCode::BACK);
    EXPECT_THAT(takeLog(), ElementsAre("close"));
    // Both listeners went with their nodes, so nothing is left registered.
    EXPECT_EQ(dispatcher()->getEventListenerCount(), 0u);
}

TEST_F(CustomAndKeyEventTest, DisabledDispatcherDropsKeysAndCustomEvents) {
    dispatcher()->addEventListenerWithFixedPriority(listenKeys("keys"), 1);
    dispatcher()->addCustomEventListener("Ping", [this](EventCustom*) { log.push_back("ping"); });
    // Events sent while the dispatcher is off are dropped, not stored: after it is switched on
    // again, one new "Ping" gives one entry and not two.
    dispatcher()->setEnabled(false);
    input.keyReleased(KeyCode::BACK);
    dispatcher()->dispatchCustomEvent("Ping");
    EXPECT_THAT(takeLog(), IsEmpty());
    dispatcher()->setEnabled(true);
    dispatcher()->dispatchCustomEvent("Ping");
    EXPECT_THAT(takeLog(), ElementsAre("ping"));
}

}  // namespace
}  // namespace eng::test
