#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// A window onto a larger inner container that the finger drags and the code scrolls.
//
// Offsets: the inner container's position (its bottom-left corner, in the view's space) is the
// scroll offset. x runs from 0 (left edge shown) down to view width - inner width (right edge
// shown); y from view height - inner height (top edge shown) up to 0 (bottom edge shown). The
// inner container is never smaller than the view; a new inner size keeps the top-left corner of
// the content where it was, so a fresh view shows the top left.
//
// Children added to the view go into the inner container (`getChildByTag` and `getChildren`
// still see only the container itself).
//
// Touches: the view does not swallow, so listeners behind it still see a touch that starts on it.
// A touch that starts on a child widget reaches the view through the widget's interception; the
// view leaves the child its press until the finger has moved farther than the child cancel
// distance along the scroll axes, then cancels the press (the child reports cancel-up) and drags.
// A drag that starts on the view itself follows the finger from the first move. A drag stops a
// running programmatic scroll only once it actually moves the content. Its own touches are not
// passed on to ancestor widgets.
//
// Programmatic scrolls run over simulated time, one step per frame, and reach their target on
// the frame where their time is used up: linearly, or easing out when attenuated. A time of 0
// jumps at once.
//
// Events: SCROLLING at every move of the content; SCROLL_TO_<edge> when the content arrives at
// an edge it was not at; BOUNCE_<edge> when content pulled past an edge starts springing back
// (after the finger lifts, in kBounceBackTime); AUTOSCROLL_ENDED when a programmatic, bounce or
// inertia scroll reaches its target.
//
// Defaults: vertical, touch enabled, clipping on, bounce off, inertia on, scroll bar on (a flag
// only), child cancel distance 8, anchor at the bottom-left corner.
class ScrollView : public Widget {
public:
    enum class Direction { VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        AUTOSCROLL_ENDED,
    };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static constexpr float kDefaultChildCancelDistance = 8.0f;
    static constexpr float kBounceBackTime = 0.3f;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    bool isBounceEnabled() const { return bounceEnabled_; }
    void setInertiaScrollEnabled(bool enabled) { inertiaEnabled_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertiaEnabled_; }
    void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }
    void setChildCancelDistance(float distance) { childCancelDistance_ = distance; }
    float getChildCancelDistance() const { return childCancelDistance_; }

    Layout* getInnerContainer() const { return inner_.get(); }
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Moves the content without limits or animation; scroll events follow.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToTopLeft();
    void jumpToTopRight();
    void jumpToBottomLeft();
    void jumpToBottomRight();
    // Percentages from 0 to 100: 0 is the top (vertical) or the left (horizontal) edge.
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);

    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void scrollToTopLeft(float time, bool attenuated);
    void scrollToTopRight(float time, bool attenuated);
    void scrollToBottomLeft(float time, bool attenuated);
    void scrollToBottomRight(float time, bool attenuated);
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated);

    // Stops a programmatic, bounce or inertia scroll where it is, without an end event.
    void stopAutoScroll();
    bool isAutoScrolling() const { return autoScrolling_; }
    // Whether a finger is currently moving the content.
    bool isDragging() const { return dragging_; }

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    // The offset limits for the current sizes.
    Vec2 getMinOffset() const;
    Vec2 getMaxOffset() const;

    void setTouchEnabled(bool enabled) override;
    void setEnabled(bool enabled) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    using Widget::addChild;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void setContentSize(const Size& size) override;
    void onExit() override;
    void cleanup() override;
    std::string describe() const override;

    ScrollView() = default;

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // After the finger lifts (or its touch is cancelled): bounce back into the limits, or glide
    // on when inertia is on. Page views turn pages instead.
    virtual void handleRelease();
    // After a programmatic, bounce or inertia scroll has reached its target.
    virtual void onAutoScrollEnded() {}

    void startAutoScroll(const Vec2& target, float time, bool attenuated);
    void startBounceBack();
    Vec2 clampToLimits(const Vec2& offset) const;
    bool isOutOfLimits() const;
    // The finger's recent speed in design units per second; zero when it has stopped.
    Vec2 releaseVelocity() const;
    void emitEvent(EventType type);

private:
    struct Sample {
        double time;
        Vec2 point;
    };

    void applyInnerSize();
    void moveInnerTo(const Vec2& offset);
    void refreshEdges(bool report);
    bool scrollsHorizontally() const { return direction_ != Direction::VERTICAL; }
    bool scrollsVertically() const { return direction_ != Direction::HORIZONTAL; }

    void beginDrag(Touch* touch, bool followAtOnce);
    void dragWith(Touch* touch);
    void endDrag();
    // The finger stops driving the content before it lifts (touch disabled, view disabled).
    void abandonDrag();
    void dropDrag();
    // Finger offset (without bounce resistance) <-> shown offset.
    Vec2 shownFromRaw(const Vec2& raw) const;
    Vec2 rawFromShown(const Vec2& shown) const;
    void stepAutoScroll(float dt);
    void finishAutoScroll();

    RefPtr<Layout> inner_;
    Size requestedInnerSize_;
    Direction direction_ = Direction::VERTICAL;
    bool bounceEnabled_ = false;
    bool inertiaEnabled_ = true;
    bool scrollBarEnabled_ = true;
    float childCancelDistance_ = kDefaultChildCancelDistance;
    EventCallback eventCallback_;

    // Edges shown at the last refresh, for reporting arrivals.
    bool atTop_ = false;
    bool atBottom_ = false;
    bool atLeft_ = false;
    bool atRight_ = false;

    RefPtr<Touch> dragTouch_;
    bool dragging_ = false;
    Vec2 dragStart_;
    Vec2 lastDragPoint_;
    std::vector<Sample> samples_;

    bool autoScrolling_ = false;
    // Bumped whenever a programmatic scroll starts or stops, so a step can tell that a listener
    // replaced its scroll.
    std::uint64_t autoGeneration_ = 0;
    Vec2 autoStart_;
    Vec2 autoTarget_;
    double autoDuration_ = 0.0;
    double autoElapsed_ = 0.0;
    bool autoAttenuated_ = false;
};

}  // namespace eng
