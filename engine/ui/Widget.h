#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Node.h"

#include <functional>
#include <string>

namespace eng {

class Event;
class Renderer;

// A node that takes touches on its own content rectangle: the base of buttons, containers and
// the video player.
//
// Touches: while touch is enabled the widget owns a swallowing one-by-one listener with
// scene-graph priority. A touch is taken when it starts inside the content rectangle (in the
// widget's space), the widget is enabled and visible with every ancestor, and the point lies
// inside every clipping ancestor. One finger at a time.
//
// While the finger is down the widget is highlighted exactly while the finger is over it; on lift
// inside it reports release-up, otherwise cancel-up; a cancelled touch reports cancel-up. The
// press ends as cancelled (cancel-up at once) when the widget is disabled, loses touch, is hidden
// or leaves the stage meanwhile, so that nothing waits forever for a lift it will never see.
//
// Containers: unless propagation is turned off, the widget passes each of its touches to the
// nearest ancestor widget through `interceptTouchEvent`; a scroll container uses that to take
// over a drag and cancel the press (`cancelPress`).
//
// Press state: disabled when not enabled or not bright, else pressed while highlighted, else
// normal. Each change calls the matching `onPressStateChangedTo...` hook once.
//
// The anchor point defaults to the middle.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    enum class PressState { NORMAL, PRESSED, DISABLED };

    using TouchEventCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;
    // The older target and member-function form; see `touchEventSelector`.
    using TouchEventSelector = void (Ref::*)(Ref* sender, TouchEventType type);

    static Widget* create();
    bool init() override;

    // --- touches ------------------------------------------------------------------------------
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void setBright(bool bright);
    bool isBright() const { return bright_; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    PressState getPressState() const { return pressState_; }

    // Whether the world point lies on the widget's content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether the world point lies inside every clipping ancestor widget.
    bool isInsideClippingAncestors(const Vec2& worldPoint) const;
    // Visible with every ancestor, enabled, on the rectangle and inside the clipping ancestors.
    bool acceptsTouchAt(const Vec2& worldPoint) const;

    // World positions of the current (or last) touch.
    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }
    // True from a taken touch-began to its end, whether or not the press was cancelled.
    bool isTrackingTouch() const { return trackedTouch_ != nullptr; }

    void addTouchEventListener(TouchEventCallback callback);
    // The target is not retained.
    void addTouchEventListener(Ref* target, TouchEventSelector selector);
    void addClickEventListener(ClickCallback callback);

    // Ends the current press as cancelled (cancel-up now); the rest of the finger's touch still
    // reaches the containers but no longer presses the widget. Called by a container that takes
    // over the drag. Does nothing without a press.
    void cancelPress();

    // A container ancestor's view of a descendant's touch. The default passes it on to the next
    // ancestor widget when propagation is on.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    // --- clipping -----------------------------------------------------------------------------
    // A clipping widget draws its children only inside its content rectangle and refuses
    // touches for descendants outside it.
    virtual void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }
    bool isPointClippedOut(const Vec2& worldPoint) const override;

    // --- node overrides -----------------------------------------------------------------------
    void setVisible(bool visible) override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    std::string describe() const override;

    Widget();
    ~Widget() override;

protected:
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}

    // The reports of one press. The defaults call the touch-event callback, then the selector;
    // release-up then also calls the click callback. The widget is kept alive meanwhile.
    virtual void pushDownEvent();
    virtual void moveEvent();
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();

    // Hands the touch to the nearest ancestor widget's `interceptTouchEvent`.
    void propagateTouchEvent(TouchEventType type, Touch* touch);
    Widget* findAncestorWidget() const;
    bool isTrackedTouch(const Touch* touch) const { return touch == trackedTouch_.get(); }

private:
    void reportTouchEvent(TouchEventType type);
    void updatePressState();
    // Ends a running press as cancelled and forgets the touch.
    void abortTouch();
    void forgetTouch();

    RefPtr<EventListenerTouchOneByOne> touchListener_;
    bool touchEnabled_ = false;
    bool propagateTouchEvents_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool clippingEnabled_ = false;
    PressState pressState_ = PressState::NORMAL;

    RefPtr<Touch> trackedTouch_;
    // The press of the tracked touch was cancelled; the touch is only passed on.
    bool pressCancelled_ = false;
    Vec2 touchBeganPosition_;
    Vec2 touchMovePosition_;
    Vec2 touchEndPosition_;

    TouchEventCallback touchEventCallback_;
    Ref* selectorTarget_ = nullptr;
    TouchEventSelector selector_ = nullptr;
    ClickCallback clickCallback_;
};

// Turns a member function of a `Ref` subclass into the selector form.
template <class T>
Widget::TouchEventSelector touchEventSelector(void (T::*method)(Ref*, Widget::TouchEventType)) {
    return static_cast<Widget::TouchEventSelector>(method);
}

}  // namespace eng
