/*
 * Sets up a director with a running scene for each test and turns finger ids into input and
 * callbacks into text. The finger helpers build points from the ids and hand them to `input`; the
 * listeners made here append what reaches them to `log`, which `takeLog` empties between steps.
 * The callbacks hold a plain pointer to the fixture, so they may run only while it exists. On the
 * way out the director goes first and the pool is drained after it.
 */
#include "tests/engine/events/EventTestScene.h"

namespace eng::test {

// Keeps the order of the vector, so {3, 1, 2} gives "3,1,2" and the tests can check the order of
// delivery. No touches give an empty string.
std::string joinIds(const std::vector<Touch*>& touches) {
    std::string text;
    for (Touch* touch : touches) {
        if (!text.empty()) {
            text += ",";
        }
        text += std::to_string(touch->getId());
    }
    return text;
}

EventTestScene::EventTestScene() {
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    frame();
}

EventTestScene::~EventTestScene() {
    Director::destroyInstance();
    // Drained last, so that objects which the director's teardown or the test left in the pool do
    // not live on into the next test.
    AutoreleasePool::shared().drain();
}

void EventTestScene::frame(int count) {
    for (int i = 0; i < count; ++i) {
        // A constant step instead of measured time: 24 frames are 0.4 seconds on any machine.
        Director::getInstance()->mainLoop(kFrame);
    }
}

EventDispatcher* EventTestScene::dispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

Node* EventTestScene::addNode(Node* parent, int localZOrder) {
    Node* node = Node::create();
    parent->addChild(node, localZOrder);
    return node;
}

EventListenerTouchOneByOne* EventTestScene::makeOneByOne(const std::string& label, bool swallows,
                                                         TouchPredicate claims) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallows);
    // Holds its own copy of the label, and each callback below holds a copy of `record`, so the
    // listener does not depend on the caller's string.
    auto record = [this, label](const char* phase, Touch* touch) {
        log.push_back(label + " " + phase + " " + std::to_string(touch->getId()));
    };
    listener->onTouchBegan = [record, claims](Touch* touch, Event*) {
        // Logged before the predicate is asked, so a touch that the listener refuses still shows
        // up as "began".
        record("began", touch);
        // An empty predicate has to be tested first, because calling an empty std::function
        // throws.
        return !claims || claims(touch);
    };
    listener->onTouchMoved = [record](Touch* touch, Event*) { record("moved", touch); };
    listener->onTouchEnded = [record](Touch* touch, Event*) { record("ended", touch); };
    listener->onTouchCancelled = [record](Touch* touch, Event*) { record("cancelled", touch); };
    return listener;
}

EventListenerTouchOneByOne* EventTestScene::listenOneByOne(Node* node, const std::string& label,
                                                           bool swallows, TouchPredicate claims) {
    auto* listener = makeOneByOne(label, swallows, std::move(claims));
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

EventListenerTouchOneByOne* EventTestScene::listenFixedOneByOne(int priority,
                                                                const std::string& label,
                                                                bool swallows) {
    // The empty predicate makes this listener claim each touch it is offered, so it also logs the
    // later phases.
    auto* listener = makeOneByOne(label, swallows, {});
    dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    return listener;
}

EventListenerTouchAllAtOnce* EventTestScene::listenAllAtOnce(Node* node, const std::string& label) {
    auto* listener = EventListenerTouchAllAtOnce::create();
    // One entry for each call, not for each finger: two fingers moving together give "multi moved
    // 2,3".
    auto record = [this, label](const char* phase, const std::vector<Touch*>& touches) {
        log.push_back(label + " " + phase + " " + joinIds(touches));
    };
    listener->onTouchesBegan = [record](const auto& touches, Event*) { record("began", touches); };
    listener->onTouchesMoved = [record](const auto& touches, Event*) { record("moved", touches); };
    listener->onTouchesEnded = [record](const auto& touches, Event*) { record("ended", touches); };
    listener->onTouchesCancelled = [record](const auto& touches, Event*) {
        record("cancelled", touches);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

std::vector<TouchPoint> EventTestScene::points(const std::vector<int>& ids) const {
    std::vector<TouchPoint> result;
    for (int id : ids) {
        // The id fixes x and the moves so far fix y: after two moves finger 3 is at (30, 10).
        // Tests with clipping rely on x being ten times the id.
        result.push_back({id, Vec2(10.0f * static_cast<float>(id), moveOffset_)});
    }
    return result;
}

void EventTestScene::down(std::vector<int> ids) {
    input.touchesBegan(points(ids), PointSpace::DESIGN);
}

void EventTestScene::move(std::vector<int> ids) {
    // Raised before the points are built, so a moved finger really is somewhere else. The offset
    // is shared by all fingers and not reset, so later `down` and `up` calls use it too.
    moveOffset_ += 5.0f;
    input.touchesMoved(points(ids), PointSpace::DESIGN);
}

void EventTestScene::up(std::vector<int> ids) {
    input.touchesEnded(points(ids), PointSpace::DESIGN);
}

std::vector<std::string> EventTestScene::takeLog() {
    std::vector<std::string> taken;
    // The swap empties `log`, so each expectation covers only what came since the last call.
    taken.swap(log);
    return taken;
}

}  // namespace eng::test
