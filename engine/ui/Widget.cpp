/*
 * Turns one finger's touch into highlight changes, reports to listeners and calls to container
 * widgets. The listener made in `init` feeds the four touch handlers, which share the tracked
 * touch and a flag telling whether its press was cancelled. While propagation is on, a container
 * hears of a touch before the widget reports it, so it can cancel the press first. Listeners and
 * hooks may release the widget or change its state, so the handlers hold a reference and update
 * their own fields before calling out.
 */
#include "engine/ui/Widget.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"

namespace eng {

Widget::Widget() = default;
Widget::~Widget() = default;

Widget* Widget::create() {
    return createObject<Widget>();
}

bool Widget::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    touchListener_ = EventListenerTouchOneByOne::create();
    if (!touchListener_) {
        return false;
    }
    touchListener_->setSwallowTouches(true);
    // The handlers capture a plain pointer because the widget owns the listener; a counted one
    // would form a cycle and neither would be freed. They call virtual methods, so a subclass's
    // override is used.
    touchListener_->onTouchBegan = [this](Touch* touch, Event* event) {
        return onTouchBegan(touch, event);
    };
    touchListener_->onTouchMoved = [this](Touch* touch, Event* event) {
        onTouchMoved(touch, event);
    };
    touchListener_->onTouchEnded = [this](Touch* touch, Event* event) {
        onTouchEnded(touch, event);
    };
    touchListener_->onTouchCancelled = [this](Touch* touch, Event* event) {
        onTouchCancelled(touch, event);
    };
    return true;
}

// --- flags --------------------------------------------------------------------------------------

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_ || !touchListener_) {
        return;
    }
    touchEnabled_ = enabled;
    if (enabled) {
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
    } else {
        RefPtr<Widget> keepAlive(this);
        // Ends a running press while the listener is still registered. `touchEnabled_` is already
        // false, so no new touch is taken from inside the callbacks.
        abortTouch();
        getEventDispatcher()->removeEventListener(touchListener_.get());
    }
}

void Widget::setSwallowTouches(bool swallow) {
    if (touchListener_) {
        touchListener_->setSwallowTouches(swallow);
    }
}

bool Widget::isSwallowTouches() const {
    return touchListener_ && touchListener_->isSwallowTouches();
}

void Widget::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    RefPtr<Widget> keepAlive(this);
    // Set before the abort, so that a pressed widget goes straight from PRESSED to DISABLED:
    // dropping the highlight in `abortTouch` already sees the widget disabled. The final update
    // then finds nothing to change, but is needed when no press was running.
    enabled_ = enabled;
    if (!enabled) {
        abortTouch();
    }
    updatePressState();
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    updatePressState();
}

void Widget::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    updatePressState();
}

void Widget::updatePressState() {
    // Disabled wins over pressed: a widget that is highlighted but not bright shows DISABLED, and
    // returns to PRESSED if made bright while still highlighted.
    const PressState state = !enabled_ || !bright_ ? PressState::DISABLED
                             : highlighted_        ? PressState::PRESSED
                                                   : PressState::NORMAL;
    if (state == pressState_) {
        return;
    }
    // Stored before the hook runs, so a hook that sets a flag again compares against the new state
    // and does not repeat itself.
    pressState_ = state;
    switch (state) {
        case PressState::NORMAL:
            onPressStateChangedToNormal();
            break;
        case PressState::PRESSED:
            onPressStateChangedToPressed();
            break;
        case PressState::DISABLED:
            onPressStateChangedToDisabled();
            break;
    }
}

// --- hit testing --------------------------------------------------------------------------------

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Size& size = getContentSize();
    // A widget without area takes no touch, not even exactly at its origin.
    if (size.width <= 0.0f || size.height <= 0.0f) {
        return false;
    }
    return Rect(Vec2(), size).containsPoint(convertToNodeSpace(worldPoint));
}

bool Widget::isPointClippedOut(const Vec2& worldPoint) const {
    return clippingEnabled_ &&
           !Rect(Vec2(), getContentSize()).containsPoint(convertToNodeSpace(worldPoint));
}

bool Widget::isInsideClippingAncestors(const Vec2& worldPoint) const {
    return isPointVisibleThroughAncestorClips(worldPoint);
}

bool Widget::acceptsTouchAt(const Vec2& worldPoint) const {
    return enabled_ && isVisibleInTree() && hitTest(worldPoint) &&
           isInsideClippingAncestors(worldPoint);
}

// --- touches ------------------------------------------------------------------------------------

bool Widget::onTouchBegan(Touch* touch, Event* /*event*/) {
    // A second finger is refused while the first is tracked, even if the first one's press was
    // cancelled.
    if (trackedTouch_ || !touchEnabled_) {
        return false;
    }
    const Vec2 point = touch->getLocation();
    if (!acceptsTouchAt(point)) {
        return false;
    }
    RefPtr<Widget> keepAlive(this);
    // Tracking starts before the highlight hooks and the containers run, since `cancelPress` and
    // `abortTouch` do nothing without a tracked touch.
    trackedTouch_ = touch;
    pressCancelled_ = false;
    touchBeganPosition_ = point;
    touchMovePosition_ = point;
    setHighlighted(true);
    if (propagateTouchEvents_) {
        propagateTouchEvent(TouchEventType::BEGAN, touch);
    }
    // A container may have cancelled the press or ended the touch during the call above; BEGAN is
    // then not reported.
    if (isTrackedTouch(touch) && !pressCancelled_) {
        pushDownEvent();
    }
    // Still claimed after a cancelled press, so that later moves come here and can be passed to
    // the containers.
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* /*event*/) {
    if (!isTrackedTouch(touch)) {
        return;
    }
    RefPtr<Widget> keepAlive(this);
    const Vec2 point = touch->getLocation();
    touchMovePosition_ = point;
    if (!pressCancelled_) {
        // Sliding off drops the highlight and sliding back restores it; the press itself goes on
        // until the lift.
        setHighlighted(acceptsTouchAt(point));
    }
    if (propagateTouchEvents_) {
        propagateTouchEvent(TouchEventType::MOVED, touch);
    }
    if (isTrackedTouch(touch) && !pressCancelled_) {
        moveEvent();
    }
}

void Widget::onTouchEnded(Touch* touch, Event* /*event*/) {
    if (!isTrackedTouch(touch)) {
        return;
    }
    RefPtr<Widget> keepAlive(this);
    // `forgetTouch` drops the widget's own reference, and the touch is still handed to the
    // containers after that.
    RefPtr<Touch> keepTouch(touch);
    const Vec2 point = touch->getLocation();
    touchEndPosition_ = point;
    const bool pressWasCancelled = pressCancelled_;
    // Forgotten before any callback, so a listener that disables, hides or removes the widget
    // finds no press to abort and no second ending is reported. The cancelled flag is read first
    // because this clears it.
    forgetTouch();
    if (propagateTouchEvents_) {
        propagateTouchEvent(TouchEventType::ENDED, touch);
    }
    if (pressWasCancelled) {
        return;
    }
    // Tested after the containers have run: if one of them disables or hides the widget on ENDED,
    // the lift counts as outside and no click follows.
    const bool inside = acceptsTouchAt(point);
    setHighlighted(false);
    if (inside) {
        releaseUpEvent();
    } else {
        cancelUpEvent();
    }
}

void Widget::onTouchCancelled(Touch* touch, Event* /*event*/) {
    if (!isTrackedTouch(touch)) {
        return;
    }
    touchEndPosition_ = touch->getLocation();
    abortTouch();
}

void Widget::cancelPress() {
    if (!trackedTouch_ || pressCancelled_) {
        return;
    }
    RefPtr<Widget> keepAlive(this);
    // The touch stays tracked and only the press ends. For a drag taken over by a container,
    // listeners get CANCELED here, later moves go only to the containers, and the lift forgets the
    // touch without a further report. Setting the flag first stops a nested call from reporting
    // twice.
    pressCancelled_ = true;
    setHighlighted(false);
    cancelUpEvent();
}

void Widget::abortTouch() {
    if (!trackedTouch_) {
        return;
    }
    RefPtr<Widget> keepAlive(this);
    // Holds the touch past `forgetTouch`, since the containers still receive it.
    RefPtr<Touch> touch = trackedTouch_;
    const bool pressWasCancelled = pressCancelled_;
    forgetTouch();
    if (propagateTouchEvents_) {
        propagateTouchEvent(TouchEventType::CANCELED, touch.get());
    }
    // A press ended by `cancelPress` has already reported its cancel-up; only the containers need
    // to hear of the touch's end.
    if (!pressWasCancelled) {
        setHighlighted(false);
        cancelUpEvent();
    }
}

void Widget::forgetTouch() {
    trackedTouch_.reset();
    pressCancelled_ = false;
}

Widget* Widget::findAncestorWidget() const {
    // Plain nodes in between are skipped, so a button inside an ordinary node still finds the
    // container around both.
    for (Node* node = getParent(); node != nullptr; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) {
            return widget;
        }
    }
    return nullptr;
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    if (Widget* ancestor = findAncestorWidget()) {
        ancestor->interceptTouchEvent(type, this, touch);
    }
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!propagateTouchEvents_) {
        return;
    }
    if (Widget* ancestor = findAncestorWidget()) {
        // The sender stays the widget that was touched, however many containers pass it on. One
        // with propagation off ends the chain.
        ancestor->interceptTouchEvent(type, sender, touch);
    }
}

// --- reports ------------------------------------------------------------------------------------

void Widget::addTouchEventListener(TouchEventCallback callback) {
    touchEventCallback_ = std::move(callback);
}

void Widget::addTouchEventListener(Ref* target, TouchEventSelector selector) {
    // Kept beside the callback form, not instead of it: with both set, both are called. A null
    // target or selector turns this form off.
    selectorTarget_ = target;
    selector_ = selector;
}

void Widget::addClickEventListener(ClickCallback callback) {
    clickCallback_ = std::move(callback);
}

void Widget::reportTouchEvent(TouchEventType type) {
    // Copies: a callback may replace the listeners while it runs.
    if (touchEventCallback_) {
        TouchEventCallback callback = touchEventCallback_;
        callback(this, type);
    }
    if (selectorTarget_ != nullptr && selector_ != nullptr) {
        Ref* target = selectorTarget_;
        TouchEventSelector selector = selector_;
        (target->*selector)(this, type);
    }
}

void Widget::pushDownEvent() {
    RefPtr<Widget> keepAlive(this);
    reportTouchEvent(TouchEventType::BEGAN);
}

void Widget::moveEvent() {
    RefPtr<Widget> keepAlive(this);
    reportTouchEvent(TouchEventType::MOVED);
}

void Widget::releaseUpEvent() {
    RefPtr<Widget> keepAlive(this);
    reportTouchEvent(TouchEventType::ENDED);
    // Looked up after the ENDED report, so a click callback set or cleared by that report takes
    // effect for this same lift.
    if (clickCallback_) {
        ClickCallback callback = clickCallback_;
        callback(this);
    }
}

void Widget::cancelUpEvent() {
    RefPtr<Widget> keepAlive(this);
    reportTouchEvent(TouchEventType::CANCELED);
}

// --- node overrides -----------------------------------------------------------------------------

void Widget::setVisible(bool visible) {
    // Hidden first, so listeners told of the cancelled press already see the widget invisible.
    Node::setVisible(visible);
    if (!visible) {
        abortTouch();
    }
}

void Widget::onExit() {
    RefPtr<Widget> keepAlive(this);
    // The press ends before the base class handles the exit; the guard above covers a listener
    // that drops the last other reference in between.
    abortTouch();
    Node::onExit();
}

void Widget::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!clippingEnabled_ || !isVisible()) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    const AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    renderer.pushClipRect(nodeToWorld.applyToRect(Rect(Vec2(), getContentSize())));
    // The base receives the parent's transform, just as this method did; the combined one serves
    // only the clip rectangle. Push and pop must stay paired around this call, or the clip would
    // leak onto nodes drawn later.
    Node::visit(renderer, parentToWorld);
    renderer.popClipRect();
}

std::string Widget::describe() const {
    std::string out = Node::describe();
    if (touchEnabled_) {
        out += " touch";
    }
    if (!enabled_) {
        out += " disabled";
    }
    // Shows the highlight flag, not the press state, so a highlighted widget that is disabled
    // lists both words.
    if (highlighted_) {
        out += " pressed";
    }
    return out;
}

}  // namespace eng
