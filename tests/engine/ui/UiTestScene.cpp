/*
 * Runs widgets in a real scene on the shared director and turns what they report into lines of
 * text. Touches enter through `input` in design units, and both the recording widgets and the
 * listeners from listenBehind append to the fixture's single `log`, so the order of its lines is
 * the order of the calls. takeLog hands the lines over and leaves the log empty, which lets a test
 * check one step at a time.
 */
#include "tests/engine/ui/UiTestScene.h"

#include "engine/events/EventDispatcher.h"

namespace eng::test {

const char* touchEventName(Widget::TouchEventType type) {
    switch (type) {
        case Widget::TouchEventType::BEGAN:
            return "BEGAN";
        case Widget::TouchEventType::MOVED:
            return "MOVED";
        case Widget::TouchEventType::ENDED:
            return "ENDED";
        case Widget::TouchEventType::CANCELED:
            return "CANCELED";
    }
    // Reached only by a value outside the four enumerators, since each case returns.
    return "?";
}

RecordingWidget* RecordingWidget::create(std::vector<std::string>* log, const std::string& label,
                                         const Size& size) {
    return createObjectWith(&RecordingWidget::initWithLog, log, label, size);
}

bool RecordingWidget::initWithLog(std::vector<std::string>* log, const std::string& label,
                                  const Size& size) {
    if (!Widget::init()) {
        return false;
    }
    log_ = log;
    label_ = label;
    setContentSize(size);
    // The callback, the selector and the click listener are registered side by side, so one touch
    // shows the order in which the widget serves them.
    addTouchEventListener([this](Ref* sender, TouchEventType type) {
        EXPECT_EQ(sender, this);
        record(std::string("callback ") + touchEventName(type));
    });
    addTouchEventListener(this, touchEventSelector(&RecordingWidget::onSelector));
    addClickEventListener([this](Ref* sender) {
        EXPECT_EQ(sender, this);
        record("click");
    });
    return true;
}

void RecordingWidget::onSelector(Ref* /*sender*/, TouchEventType type) {
    record(std::string("selector ") + touchEventName(type));
}

void RecordingWidget::releaseUpEvent() {
    // Logged before the base runs, so whatever the base reports from here on comes after this
    // line.
    record("releaseUp");
    Widget::releaseUpEvent();
}

void RecordingWidget::cancelUpEvent() {
    record("cancelUp");
    Widget::cancelUpEvent();
}

UiTestScene::UiTestScene() {
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    frames();
}

UiTestScene::~UiTestScene() {
    // The director goes first, so that anything its teardown puts into the pool is drained here
    // and does not reach the next test. `log` and `input` are members and outlive this body, so a
    // widget that reports while it is torn down still has a log to write to.
    Director::destroyInstance();
    AutoreleasePool::shared().drain();
}

void UiTestScene::frames(int count) {
    for (int i = 0; i < count; ++i) {
        Director::getInstance()->mainLoop(kFrame);
    }
}

void UiTestScene::down(const Vec2& point, int id) {
    input.touchesBegan({{id, point}}, PointSpace::DESIGN);
}

void UiTestScene::moveTo(const Vec2& point, int id) {
    input.touchesMoved({{id, point}}, PointSpace::DESIGN);
}

void UiTestScene::up(const Vec2& point, int id) {
    input.touchesEnded({{id, point}}, PointSpace::DESIGN);
}

void UiTestScene::cancel(int id) {
    // The cancel is sent at the finger's last known place, so the finger must be down. A failed
    // assertion leaves only this helper; the test that called it goes on.
    Touch* touch = input.findTouch(id);
    ASSERT_NE(touch, nullptr);
    input.touchesCancelled({{id, touch->getLocation()}}, PointSpace::DESIGN);
}

RecordingWidget* UiTestScene::addButton(Node* parent, const std::string& label, const Vec2& center,
                                        const Size& size) {
    // The widget keeps a bare pointer to the fixture's log and must not be used after the fixture
    // is gone.
    RecordingWidget* button = RecordingWidget::create(&log, label, size);
    button->setPosition(center);
    button->setTouchEnabled(true);
    parent->addChild(button);
    return button;
}

EventListenerTouchOneByOne* UiTestScene::listenBehind(Node* node, const std::string& label) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this, label](Touch*, Event*) {
        log.push_back(label + " began");
        // Returning true claims the touch; without it the moved, ended and cancelled handlers
        // would not be called.
        return true;
    };
    listener->onTouchMoved = [this, label](Touch*, Event*) { log.push_back(label + " moved"); };
    listener->onTouchEnded = [this, label](Touch*, Event*) { log.push_back(label + " ended"); };
    listener->onTouchCancelled = [this, label](Touch*, Event*) {
        log.push_back(label + " cancelled");
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          node);
    return listener;
}

std::vector<std::string> UiTestScene::takeLog() {
    std::vector<std::string> taken;
    // The swap empties the log but keeps the vector object in place, so the pointers held by
    // widgets stay valid.
    taken.swap(log);
    return taken;
}

}  // namespace eng::test
