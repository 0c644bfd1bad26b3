/*
 * Moves an inner container under a fixed view, either by finger or over time. Touches come in
 * through the view's own handlers or through interceptTouchEvent, and both feed beginDrag,
 * dragWith and endDrag; the release then goes to handleRelease, which may start a bounce or a
 * glide. Jumps, timed scrolls, bounces and glides share startAutoScroll and its one set of state.
 * Drags and scrolls move the content through moveInnerTo, which sends events, while applyInnerSize
 * repositions it silently. Listeners can re-enter the view or release it during an event, hence
 * the keepAlive references and the generation counter.
 */
#include "engine/ui/ScrollView.h"

#include "engine/base/Director.h"
#include "engine/events/Touch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {

// Starting and stopping must use the same key, or unschedule would not find the running step.
const char* const kAutoScrollKey = "eng.ScrollView.autoScroll";

// Offsets closer than this to a limit count as on it.
constexpr float kEdgeTolerance = 0.01f;
// Same slack as the scheduler's, so that n frames of 1/n s finish a one-second scroll on the
// n-th frame.
constexpr double kTimeSlack = 1e-6;
// Only the last moments of a drag decide the speed the content glides on with.
constexpr double kVelocityWindow = 0.1;
// Keeps the speed finite when samples share a timestamp: 10 units within one instant count as 600
// units per second.
constexpr double kMinSampleSpan = 1.0 / 60.0;
// A slower release leaves the content where it is.
constexpr float kMinInertiaSpeed = 10.0f;
constexpr float kInertiaDeceleration = 3000.0f;
// Reached from a release speed of 4500 units per second upwards.
constexpr float kMaxInertiaTime = 1.5f;
// Beyond the limits the content moves at this fraction of the finger's speed.
constexpr float kOverscrollResistance = 0.5f;

double now() {
    return Director::getInstance()->getTotalTime();
}

// The upper limit is applied last, so it wins if the two limits ever cross.
float clampAxis(float value, float low, float high) {
    return std::min(std::max(value, low), high);
}

std::string formatFloat(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

}  // namespace

ScrollView* ScrollView::create() {
    return createObject<ScrollView>();
}

bool ScrollView::init() {
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.0f, 0.0f));
    inner_ = Layout::create();
    if (!inner_) {
        return false;
    }
    // The base method is called on purpose: inner_ is already set, so this class's addChild would
    // try to put the container into itself.
    Widget::addChild(inner_.get(), 0);
    setClippingEnabled(true);
    setSwallowTouches(false);
    setPropagateTouchEvents(false);
    setTouchEnabled(true);
    // Records the starting edges without events, so that only later arrivals are reported.
    refreshEdges(false);
    return true;
}

// --- sizes and offsets --------------------------------------------------------------------------

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
    // An axis that no longer scrolls loses its edge flags here, so scrolling along it again later
    // starts from fresh ones.
    refreshEdges(false);
}

void ScrollView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // The container does not exist until init has created it, and a size may be set before that.
    if (inner_) {
        applyInnerSize();
    }
}

void ScrollView::setInnerContainerSize(const Size& size) {
    // The wish is kept apart from the fitted size, so a container stretched by a large view
    // shrinks back to it when the view gets smaller.
    requestedInnerSize_ = size;
    applyInnerSize();
}

const Size& ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

void ScrollView::applyInnerSize() {
    const Size& view = getContentSize();
    const Size old = inner_->getContentSize();
    const Size fitted(std::max(requestedInnerSize_.width, view.width),
                      std::max(requestedInnerSize_.height, view.height));
    const Vec2 position = inner_->getPosition();
    // The origin is at the bottom, so the top edge stays put only if y moves by the change in
    // height. In a view 100 high, content growing from 100 to 300 at y 0 has its top at 100 and
    // moves to y -200.
    const float top = position.y + old.height;
    inner_->setContentSize(fitted);
    // The new size has to be in place first, because the clamping reads it to find the limits.
    inner_->setPosition(clampToLimits(Vec2(position.x, top - fitted.height)));
    refreshEdges(false);
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    stopAutoScroll();
    moveInnerTo(position);
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return inner_->getPosition();
}

Vec2 ScrollView::getMinOffset() const {
    // Content 300 wide in a view 100 wide may go down to -200. Content smaller than the view gives
    // 0, so the lower limit never exceeds the upper one.
    const Size& view = getContentSize();
    const Size& content = inner_->getContentSize();
    return Vec2(std::min(0.0f, view.width - content.width),
                std::min(0.0f, view.height - content.height));
}

Vec2 ScrollView::getMaxOffset() const {
    return Vec2(0.0f, 0.0f);
}

Vec2 ScrollView::clampToLimits(const Vec2& offset) const {
    const Vec2 low = getMinOffset();
    const Vec2 high = getMaxOffset();
    return Vec2(clampAxis(offset.x, low.x, high.x), clampAxis(offset.y, low.y, high.y));
}

bool ScrollView::isOutOfLimits() const {
    const Vec2 offset = inner_->getPosition();
    return !clampToLimits(offset).fuzzyEquals(offset, kEdgeTolerance);
}

void ScrollView::moveInnerTo(const Vec2& offset) {
    // An unchanged position sends no events at all, not even SCROLLING.
    if (inner_->getPosition() == offset) {
        return;
    }
    RefPtr<ScrollView> keepAlive(this);
    inner_->setPosition(offset);
    emitEvent(EventType::SCROLLING);
    // Edge events follow SCROLLING and are worked out from the position as it is after that
    // listener has run.
    refreshEdges(true);
}

void ScrollView::refreshEdges(bool report) {
    const Vec2 offset = inner_->getPosition();
    const Vec2 low = getMinOffset();
    const Vec2 high = getMaxOffset();
    // On a scrolling axis where the content is exactly as large as the view, both limits are 0, so
    // both edges count as shown at offset 0.
    const bool top = scrollsVertically() && offset.y <= low.y + kEdgeTolerance;
    const bool bottom = scrollsVertically() && offset.y >= high.y - kEdgeTolerance;
    const bool left = scrollsHorizontally() && offset.x >= high.x - kEdgeTolerance;
    const bool right = scrollsHorizontally() && offset.x <= low.x + kEdgeTolerance;
    const bool reachedTop = top && !atTop_;
    const bool reachedBottom = bottom && !atBottom_;
    const bool reachedLeft = left && !atLeft_;
    const bool reachedRight = right && !atRight_;
    // All flags are stored before the first event, so a listener that moves the content again
    // compares against the current state and does not get the same arrival twice.
    atTop_ = top;
    atBottom_ = bottom;
    atLeft_ = left;
    atRight_ = right;
    if (!report) {
        return;
    }
    if (reachedTop) {
        emitEvent(EventType::SCROLL_TO_TOP);
    }
    if (reachedBottom) {
        emitEvent(EventType::SCROLL_TO_BOTTOM);
    }
    if (reachedLeft) {
        emitEvent(EventType::SCROLL_TO_LEFT);
    }
    if (reachedRight) {
        emitEvent(EventType::SCROLL_TO_RIGHT);
    }
}

void ScrollView::emitEvent(EventType type) {
    if (eventCallback_) {
        RefPtr<ScrollView> keepAlive(this);
        // The copy keeps the function alive while it runs, even if the listener installs another
        // one.
        EventCallback callback = eventCallback_;
        callback(this, type);
    }
}

// --- jumps and programmatic scrolls -------------------------------------------------------------

namespace {

// 0 % is the top edge shown, 100 % the bottom edge.
float verticalOffsetAt(const Vec2& low, float percent) {
    // The top lies at the lower limit, so the percentage runs backwards: with a limit of -200, 0 %
    // gives -200, 25 % gives -150 and 100 % gives 0.
    return low.y * (1.0f - clampAxis(percent, 0.0f, 100.0f) / 100.0f);
}

// 0 % is the left edge shown, 100 % the right edge.
float horizontalOffsetAt(const Vec2& low, float percent) {
    // The left edge lies at 0, so with a limit of -200, 25 % gives -50.
    return low.x * clampAxis(percent, 0.0f, 100.0f) / 100.0f;
}

}  // namespace

void ScrollView::jumpToTop() {
    jumpToPercentVertical(0.0f);
}

void ScrollView::jumpToBottom() {
    jumpToPercentVertical(100.0f);
}

void ScrollView::jumpToLeft() {
    jumpToPercentHorizontal(0.0f);
}

void ScrollView::jumpToRight() {
    jumpToPercentHorizontal(100.0f);
}

void ScrollView::jumpToTopLeft() {
    jumpToPercentBothDirection(Vec2(0.0f, 0.0f));
}

void ScrollView::jumpToTopRight() {
    jumpToPercentBothDirection(Vec2(100.0f, 0.0f));
}

void ScrollView::jumpToBottomLeft() {
    jumpToPercentBothDirection(Vec2(0.0f, 100.0f));
}

void ScrollView::jumpToBottomRight() {
    jumpToPercentBothDirection(Vec2(100.0f, 100.0f));
}

void ScrollView::jumpToPercentVertical(float percent) {
    // A jump is a scroll with time 0, so it stops a running scroll and ends with AUTOSCROLL_ENDED
    // like any other.
    scrollToPercentVertical(percent, 0.0f, false);
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    scrollToPercentHorizontal(percent, 0.0f, false);
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    scrollToPercentBothDirection(percent, 0.0f, false);
}

void ScrollView::scrollToTop(float time, bool attenuated) {
    scrollToPercentVertical(0.0f, time, attenuated);
}

void ScrollView::scrollToBottom(float time, bool attenuated) {
    scrollToPercentVertical(100.0f, time, attenuated);
}

void ScrollView::scrollToLeft(float time, bool attenuated) {
    scrollToPercentHorizontal(0.0f, time, attenuated);
}

void ScrollView::scrollToRight(float time, bool attenuated) {
    scrollToPercentHorizontal(100.0f, time, attenuated);
}

void ScrollView::scrollToTopLeft(float time, bool attenuated) {
    scrollToPercentBothDirection(Vec2(0.0f, 0.0f), time, attenuated);
}

void ScrollView::scrollToTopRight(float time, bool attenuated) {
    scrollToPercentBothDirection(Vec2(100.0f, 0.0f), time, attenuated);
}

void ScrollView::scrollToBottomLeft(float time, bool attenuated) {
    scrollToPercentBothDirection(Vec2(0.0f, 100.0f), time, attenuated);
}

void ScrollView::scrollToBottomRight(float time, bool attenuated) {
    scrollToPercentBothDirection(Vec2(100.0f, 100.0f), time, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    const Vec2 offset = inner_->getPosition();
    // The x offset is kept, but clamped as well, since it may be past a limit during a drag or a
    // bounce.
    startAutoScroll(clampToLimits(Vec2(offset.x, verticalOffsetAt(getMinOffset(), percent))), time,
                    attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    const Vec2 offset = inner_->getPosition();
    startAutoScroll(clampToLimits(Vec2(horizontalOffsetAt(getMinOffset(), percent), offset.y)),
                    time, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated) {
    const Vec2 low = getMinOffset();
    // Needs no clamping: both percentages are limited to 0 to 100, which already keeps the result
    // between the limits.
    startAutoScroll(Vec2(horizontalOffsetAt(low, percent.x), verticalOffsetAt(low, percent.y)),
                    time, attenuated);
}

void ScrollView::startAutoScroll(const Vec2& target, float time, bool attenuated) {
    RefPtr<ScrollView> keepAlive(this);
    // A scroll that gets replaced ends silently; its listener receives no AUTOSCROLL_ENDED.
    stopAutoScroll();
    autoScrolling_ = true;
    // The number identifies this scroll. If it has changed after a move, a listener has stopped or
    // replaced the scroll, and finishing now would end the wrong one.
    const std::uint64_t generation = ++autoGeneration_;
    autoStart_ = inner_->getPosition();
    autoTarget_ = target;
    autoDuration_ = time;
    autoElapsed_ = 0.0;
    autoAttenuated_ = attenuated;
    if (time <= 0.0f) {
        moveInnerTo(target);
        if (generation == autoGeneration_) {
            finishAutoScroll();
        }
        return;
    }
    // The step captures a bare this, so it must be unscheduled before the view goes away; cleanup
    // sees to that through stopAutoScroll.
    schedule([this](float dt) { stepAutoScroll(dt); }, kAutoScrollKey);
}

void ScrollView::stepAutoScroll(float dt) {
    RefPtr<ScrollView> keepAlive(this);
    // Read before the move, because the listeners called by it may change the counter.
    const std::uint64_t generation = autoGeneration_;
    autoElapsed_ += static_cast<double>(dt);
    const bool done = autoElapsed_ + kTimeSlack >= autoDuration_;
    if (done) {
        // The last step goes to the target itself rather than an interpolated point, so neither a
        // late frame nor rounding leaves the content beside it.
        moveInnerTo(autoTarget_);
    } else {
        // The duration is above zero here, since startAutoScroll handles all other times without
        // scheduling a step.
        double progress = autoElapsed_ / autoDuration_;
        if (autoAttenuated_) {
            // Starts at twice the average speed and slows to a halt: half the time covers 0.75 of
            // the way.
            progress = 1.0 - (1.0 - progress) * (1.0 - progress);
        }
        moveInnerTo(autoStart_ + (autoTarget_ - autoStart_) * static_cast<float>(progress));
    }
    // A scroll listener may have stopped this scroll or started another one meanwhile.
    if (done && generation == autoGeneration_) {
        finishAutoScroll();
    }
}

void ScrollView::finishAutoScroll() {
    RefPtr<ScrollView> keepAlive(this);
    // The state is cleared before the event, so a listener sees the view at rest and can start the
    // next scroll from inside the callback.
    autoScrolling_ = false;
    ++autoGeneration_;
    unschedule(kAutoScrollKey);
    emitEvent(EventType::AUTOSCROLL_ENDED);
    // The hook comes after the listener and runs even if that listener has started another scroll,
    // so an override has to check where the content is.
    onAutoScrollEnded();
}

void ScrollView::stopAutoScroll() {
    // With nothing running the counter stays as it is, which makes repeated calls harmless.
    if (!autoScrolling_) {
        return;
    }
    autoScrolling_ = false;
    ++autoGeneration_;
    unschedule(kAutoScrollKey);
}

void ScrollView::startBounceBack() {
    RefPtr<ScrollView> keepAlive(this);
    const Vec2 offset = inner_->getPosition();
    const Vec2 low = getMinOffset();
    const Vec2 high = getMaxOffset();
    // Below the lower limit the content has been pulled down past its top edge. Each axis can send
    // one event, so a corner pull sends two.
    if (offset.y < low.y - kEdgeTolerance) {
        emitEvent(EventType::BOUNCE_TOP);
    }
    if (offset.y > high.y + kEdgeTolerance) {
        emitEvent(EventType::BOUNCE_BOTTOM);
    }
    if (offset.x > high.x + kEdgeTolerance) {
        emitEvent(EventType::BOUNCE_LEFT);
    }
    if (offset.x < low.x - kEdgeTolerance) {
        emitEvent(EventType::BOUNCE_RIGHT);
    }
    // The position is read afresh, because a bounce listener may have moved the content.
    startAutoScroll(clampToLimits(inner_->getPosition()), kBounceBackTime, true);
}

// --- dragging -----------------------------------------------------------------------------------

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    // One finger at a time; a finger already followed through a child widget is not taken twice.
    if (dragTouch_) {
        return false;
    }
    if (!Widget::onTouchBegan(touch, event)) {
        return false;
    }
    // Checked after the base handler, which decides whether this touch belongs to the view. Such a
    // drag follows at once, unlike one that arrives through a child.
    if (isTrackedTouch(touch)) {
        beginDrag(touch, true);
    }
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    RefPtr<ScrollView> keepAlive(this);
    Widget::onTouchMoved(touch, event);
    // Compared only after the base handler: a listener called there may have disabled the view and
    // so ended the drag.
    if (touch == dragTouch_.get()) {
        dragWith(touch);
    }
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<ScrollView> keepAlive(this);
    Widget::onTouchEnded(touch, event);
    if (touch == dragTouch_.get()) {
        endDrag();
    }
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    RefPtr<ScrollView> keepAlive(this);
    Widget::onTouchCancelled(touch, event);
    if (touch == dragTouch_.get()) {
        endDrag();
    }
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    RefPtr<ScrollView> keepAlive(this);
    switch (type) {
        case TouchEventType::BEGAN:
            // Only the first finger is followed; later ones are ignored until that drag has ended.
            if (!dragTouch_ && isTouchEnabled() && isEnabled()) {
                beginDrag(touch, false);
            }
            return;
        case TouchEventType::MOVED: {
            if (touch != dragTouch_.get()) {
                return;
            }
            if (!dragging_) {
                Vec2 moved = touch->getLocation() - dragStart_;
                // Movement along an axis that does not scroll must not cost the child its press.
                // In a vertical view, a move of (30, 5) counts as 5, which is within the default
                // distance of 8.
                if (!scrollsHorizontally()) {
                    moved.x = 0.0f;
                }
                if (!scrollsVertically()) {
                    moved.y = 0.0f;
                }
                if (moved.length() <= childCancelDistance_) {
                    return;
                }
                dragging_ = true;
                // The move that crossed the distance already scrolls.
                lastDragPoint_ = touch->getPreviousLocation();
                RefPtr<Widget> keepSender(sender);
                sender->cancelPress();
                // Cancelling the press can run listeners that end this drag, for example by
                // disabling the view.
                if (touch != dragTouch_.get()) {
                    return;
                }
            }
            dragWith(touch);
            return;
        }
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            if (touch == dragTouch_.get()) {
                endDrag();
            }
            return;
    }
}

void ScrollView::beginDrag(Touch* touch, bool followAtOnce) {
    dragTouch_ = touch;
    dragging_ = followAtOnce;
    dragStart_ = touch->getLocation();
    lastDragPoint_ = dragStart_;
    samples_.clear();
    // The press itself is the first sample, so a single quick move already yields a speed.
    samples_.push_back({now(), dragStart_});
}

void ScrollView::dragWith(Touch* touch) {
    const Vec2 point = touch->getLocation();
    Vec2 delta = point - lastDragPoint_;
    lastDragPoint_ = point;
    // Recorded before the early return below, so moves that do not scroll still count as recent
    // finger positions.
    samples_.push_back({now(), point});
    // A second of samples at most (but two always), in a list that keeps its storage.
    std::size_t expired = 0;
    while (samples_.size() - expired > 2 && samples_[expired].time < samples_.back().time - 1.0) {
        ++expired;
    }
    samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(expired));
    if (!scrollsHorizontally()) {
        delta.x = 0.0f;
    }
    if (!scrollsVertically()) {
        delta.y = 0.0f;
    }
    if (delta == Vec2()) {
        return;
    }
    RefPtr<ScrollView> keepAlive(this);
    // Only a move that scrolls gets this far, so a finger merely resting on the view does not halt
    // a running scroll.
    stopAutoScroll();
    if (isTrackedTouch(touch)) {
        // Dragging the view is not a tap on it.
        cancelPress();
    }
    // The shift is added in finger space, so that only the part beyond a limit is slowed. With the
    // limit at 0, content at -4 dragged by 10 reaches 6 there and is shown at 3.
    const Vec2 shown = shownFromRaw(rawFromShown(inner_->getPosition()) + delta);
    moveInnerTo(shown);
}

Vec2 ScrollView::shownFromRaw(const Vec2& raw) const {
    const Vec2 low = getMinOffset();
    const Vec2 high = getMaxOffset();
    const Size& view = getContentSize();
    auto axis = [this](float value, float lowLimit, float highLimit, float room) {
        if (!bounceEnabled_) {
            return clampAxis(value, lowLimit, highLimit);
        }
        if (value > highLimit) {
            // The room is one view length, so the content can never be dragged completely out of
            // reach.
            return highLimit + std::min((value - highLimit) * kOverscrollResistance, room);
        }
        if (value < lowLimit) {
            return lowLimit - std::min((lowLimit - value) * kOverscrollResistance, room);
        }
        return value;
    };
    const Vec2 current = inner_->getPosition();
    // An axis that does not scroll keeps its current offset, whatever the finger did.
    return Vec2(scrollsHorizontally() ? axis(raw.x, low.x, high.x, view.width) : current.x,
                scrollsVertically() ? axis(raw.y, low.y, high.y, view.height) : current.y);
}

Vec2 ScrollView::rawFromShown(const Vec2& shown) const {
    const Vec2 low = getMinOffset();
    const Vec2 high = getMaxOffset();
    auto axis = [](float value, float lowLimit, float highLimit) {
        if (value > highLimit) {
            // Undoes the resistance: content shown 10 past the limit stands for 20 of finger
            // travel, and 10 more shows it at 15. Travel lost to the room limit is not restored,
            // so dragging back takes effect at once.
            return highLimit + (value - highLimit) / kOverscrollResistance;
        }
        if (value < lowLimit) {
            return lowLimit - (lowLimit - value) / kOverscrollResistance;
        }
        return value;
    };
    return Vec2(axis(shown.x, low.x, high.x), axis(shown.y, low.y, high.y));
}

void ScrollView::endDrag() {
    if (!dragTouch_) {
        return;
    }
    RefPtr<ScrollView> keepAlive(this);
    // The drag is dropped first, so isDragging is already false for the release code and its
    // listeners. The samples have to outlast handleRelease, which computes the glide from them.
    dropDrag();
    handleRelease();
    samples_.clear();
}

void ScrollView::abandonDrag() {
    if (!dragTouch_) {
        return;
    }
    RefPtr<ScrollView> keepAlive(this);
    dropDrag();
    // Without the finger's last moments there is no glide, only the settling.
    samples_.clear();
    handleRelease();
}

void ScrollView::dropDrag() {
    dragTouch_.reset();
    dragging_ = false;
}

Vec2 ScrollView::releaseVelocity() const {
    if (samples_.size() < 2) {
        return Vec2();
    }
    const double end = now();
    const Sample& last = samples_.back();
    // A finger that rested for more than 0.1 s before lifting gives no glide, however fast it
    // moved earlier.
    if (end - last.time > kVelocityWindow) {
        return Vec2();
    }
    const Sample* first = &samples_.front();
    for (const Sample& sample : samples_) {
        // Takes the oldest sample inside the window. For a release at 0.30 s with samples at 0.15,
        // 0.22 and 0.29 s, the span runs from 0.22 to 0.29; 35 units in that time make 500 per
        // second.
        if (sample.time >= end - kVelocityWindow) {
            first = &sample;
            break;
        }
    }
    const double span = std::max(last.time - first->time, kMinSampleSpan);
    Vec2 velocity = (last.point - first->point) / static_cast<float>(span);
    if (!scrollsHorizontally()) {
        velocity.x = 0.0f;
    }
    if (!scrollsVertically()) {
        velocity.y = 0.0f;
    }
    return velocity;
}

void ScrollView::handleRelease() {
    // The drag never moved the content, or dragWith would have stopped this scroll, so it may run
    // on.
    if (autoScrolling_) {
        return;
    }
    // Content past a limit springs back, even with inertia on and a fast finger.
    if (isOutOfLimits()) {
        startBounceBack();
        return;
    }
    if (!inertiaEnabled_) {
        return;
    }
    const Vec2 velocity = releaseVelocity();
    const float speed = velocity.length();
    if (speed < kMinInertiaSpeed) {
        return;
    }
    // A release at 1500 units per second glides for 0.5 s and aims 375 units further on.
    const float time = std::min(speed / kInertiaDeceleration, kMaxInertiaTime);
    // Easing out quadratically from the finger's speed covers half of speed x time.
    const Vec2 target = clampToLimits(inner_->getPosition() + velocity * (time * 0.5f));
    startAutoScroll(target, time, true);
}

// --- flags and lifecycle ------------------------------------------------------------------------

void ScrollView::setTouchEnabled(bool enabled) {
    RefPtr<ScrollView> keepAlive(this);
    Widget::setTouchEnabled(enabled);
    // The base class is switched off first, so listeners called while the content settles already
    // see the new state.
    if (!enabled) {
        abandonDrag();
    }
}

void ScrollView::setEnabled(bool enabled) {
    RefPtr<ScrollView> keepAlive(this);
    Widget::setEnabled(enabled);
    if (!enabled) {
        abandonDrag();
    }
}

void ScrollView::addChild(Node* child, int localZOrder) {
    if (!inner_) {
        // Without a container, as during the base class's init, children go to the view itself.
        Widget::addChild(child, localZOrder);
        return;
    }
    inner_->addChild(child, localZOrder);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // Anything that is not in the container, including the container itself, is left to the base
    // class.
    if (inner_ && child != nullptr && child->getParent() == inner_.get()) {
        inner_->removeChild(child, cleanup);
        return;
    }
    Widget::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    // Only the contents go; the container stays, because nearly every other method relies on it.
    if (inner_) {
        inner_->removeAllChildrenWithCleanup(cleanup);
    }
}

void ScrollView::onExit() {
    RefPtr<ScrollView> keepAlive(this);
    Widget::onExit();
    // Leaving the scene drops the drag without handleRelease, so no bounce, glide or page turn
    // starts here.
    dropDrag();
    samples_.clear();
}

void ScrollView::cleanup() {
    // Stopping through the view's own method clears autoScrolling_ together with the scheduled
    // step; otherwise isAutoScrolling could stay true with nothing left to finish the scroll.
    stopAutoScroll();
    Widget::cleanup();
}

std::string ScrollView::describe() const {
    const Vec2& offset = inner_->getPosition();
    const Size& content = inner_->getContentSize();
    // Content 100x300 at its top in a view 100 high adds " offset=(0,-200) inner=(100,300)".
    return Widget::describe() + " offset=(" + formatFloat(offset.x) + "," + formatFloat(offset.y) +
           ") inner=(" + formatFloat(content.width) + "," + formatFloat(content.height) + ")";
}

}  // namespace eng
