/*
 * Turns the touch callbacks of two finger slots into gesture events. Moves report pans, pinches
 * and rotations as they happen; the lift of the primary finger goes through primaryEnded, which
 * reports a swipe or lets decideTap sort single from double taps. Two scheduler timers report long
 * presses and held-back taps. Lifts do not unschedule them: the callbacks test flags such as
 * longPressScheduled and pendingTapScheduled, so code that ends a gesture must keep those flags
 * right.
 */
#include "levels/SimpleGestureRecognizer.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/events/Touch.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// Null without a director; callers then skip the timer work.
eng::Scheduler* scheduler() {
    eng::Director* director = eng::Director::getInstance();
    return director != nullptr ? director->getScheduler() : nullptr;
}

// A handler may drop the last reference to the recognizer while it reports a gesture.
using KeepAlive = eng::RefPtr<TSimpleGestureRecognizer>;

}  // namespace

TSimpleGestureRecognizer* TSimpleGestureRecognizer::create() {
    return eng::createObject<TSimpleGestureRecognizer>();
}

TSimpleGestureRecognizer::~TSimpleGestureRecognizer() {
    // The timer callbacks capture a bare this, so they must not outlive the recognizer.
    cancelTimers();
}

bool TSimpleGestureRecognizer::init() {
    if (!TGestureRecognizer::init()) {
        return false;
    }
    cancelTimers();
    primaryTouch.reset();
    secondaryTouch.reset();
    pendingTap.reset();
    releaseGestures();
    primary = Finger{};
    secondary = Finger{};
    beginTime = lastTime = pendingTapReleaseTime = 0.0;
    tapCandidate = pendingTapScheduled = pendingTapOverdue = longPressScheduled = false;
    return true;
}

bool TSimpleGestureRecognizer::onTouchBegan(eng::Touch* touch, eng::Event* /*event*/) {
    const KeepAlive alive(this);
    if (!primaryTouch) {
        primaryTouch = touch;
        primary.begin(touch->getLocation());
        beginTime = lastTime = getCurrentTime();
        tapCandidate = true;
        longPressScheduled = false;
        // The secondary finger can still be down here: when the primary lifts first, its slot
        // frees and the next finger down takes it. No long press is timed in that case.
        if (getLongPressEnabled() && !secondaryTouch) {
            if (eng::Scheduler* timers = scheduler()) {
                timers->scheduleOnce([this](float) { longPressTimer(); }, this,
                                     getLongPressThreshold(), kLongPressKey);
                longPressScheduled = true;
            }
        }
    } else if (!secondaryTouch) {
        secondaryTouch = touch;
        secondary.begin(touch->getLocation());
    }
    return false;
}

void TSimpleGestureRecognizer::onTouchMoved(eng::Touch* touch, eng::Event* /*event*/) {
    const KeepAlive alive(this);
    if (touch == primaryTouch.get()) {
        primary.moveTo(touch->getLocation());
        lastTime = getCurrentTime();
        // The step is the move since the last event, not since the start. With a tolerance of 10,
        // two steps of 6 keep the tap possible, while a single step of 11 rules it out for good.
        const eng::Vec2 step = touch->getDelta();
        const eng::Vec2& tolerance = getTapFingerMoveTolerance();
        if (tapsEnabled() && tapCandidate &&
            (std::fabs(step.x) > tolerance.x || std::fabs(step.y) > tolerance.y)) {
            tapCandidate = false;
        }
        if (getPanEnabled() && !secondaryTouch) {
            if (!currentPan) {
                currentPan = TGesturePan::create();
                currentPan->setID(nextID(getLastPanID()));
            }
            currentPan->setLocation(primary.current);
            // The translation covers this move only: x going 10, 14, 19 reports 4, then 5. One pan
            // object, with one ID, serves until releaseGestures drops it.
            currentPan->setTranslation(primary.current - primary.previous);
            firePanEvent(currentPan.get());
        }
    } else if (touch == secondaryTouch.get()) {
        secondary.moveTo(touch->getLocation());
    } else {
        return;
    }
    if (primaryTouch && secondaryTouch && primary.moved && secondary.moved) {
        twoFingersMoved();
    }
}

void TSimpleGestureRecognizer::twoFingersMoved() {
    const float s = primary.start.distanceSquared(secondary.start);
    const float c = primary.current.distanceSquared(secondary.current);
    // Fingers that started or met on one point have no spread to compare with.
    if (s <= 0.0f || c <= 0.0f) {
        return;
    }
    // The squared distances give the start spread over the current one. From 100 to 125 points
    // apart, s is 10000 and c is 15625, so the ratio is 0.8 and d is 0.2; the pinch scale is the
    // inverse ratio, 1.25, counted from the start.
    const float d = std::fabs(std::sqrt(s / c) - 1.0f);
    const eng::Vec2 startMidpoint = primary.start.midpoint(secondary.start);

    if (getPinchEnabled() && d > getPinchFingersDistanceChangeTolerance()) {
        if (!currentPinch) {
            currentPinch = TGesturePinch::create();
            currentPinch->setID(nextID(getLastPinchID()));
            currentPinch->setLocation(startMidpoint);
        }
        currentPinch->setScale(std::sqrt(c / s));
        firePinchEvent(currentPinch.get());
    }
    // The two tests are independent: with a pinch tolerance of 0.1 and a rotation tolerance of
    // 0.2, a d of 0.15 reports both.
    if (getRotationEnabled() && d < getRotationFingersDistanceChangeTolerance()) {
        if (!currentRotation) {
            currentRotation = TGestureRotation::create();
            currentRotation->setID(nextID(getLastRotationID()));
            currentRotation->setLocation(startMidpoint);
        }
        const eng::Vec2 centre = currentRotation->getLocation();
        // Each finger's turn about the fixed centre is taken between its start and its current
        // place, so the result is the whole rotation so far. The larger turn wins with its sign
        // kept: 10 and -25 degrees report -25.
        const float first = (primary.current - centre).angleTo(primary.start - centre);
        const float second = (secondary.current - centre).angleTo(secondary.start - centre);
        const float angle = std::fabs(first) > std::fabs(second) ? first : second;
        currentRotation->setRotation(angle * kDegreesPerRadian);
        fireRotationEvent(currentRotation.get());
    }
}

void TSimpleGestureRecognizer::onTouchEnded(eng::Touch* touch, eng::Event* /*event*/) {
    const KeepAlive alive(this);
    if (touch == primaryTouch.get()) {
        // With the second finger still down, the lift ends the gestures and counts as neither tap
        // nor swipe.
        if (secondaryTouch) {
            primaryTouch.reset();
            releaseGestures();
            return;
        }
        primaryEnded(touch);
    } else if (touch == secondaryTouch.get()) {
        secondaryTouch.reset();
        currentPinch.reset();
        currentRotation.reset();
    }
}

void TSimpleGestureRecognizer::primaryEnded(eng::Touch* touch) {
    // Kept alive until the end: a handler may drop its own references to the touch.
    const eng::RefPtr<eng::Touch> ending(touch);
    longPressScheduled = false;
    primary.current = touch->getLocation();
    const double now = getCurrentTime();
    lastTime = now;
    if (tapsEnabled() && tapCandidate) {
        decideTap(now);
    } else {
        // A moving finger doubles no tap: the one held back for it is reported first.
        firePendingTapIfOverdue();
        if (getSwipeEnabled() && now - beginTime < getSwipeThreshold()) {
            TGestureSwipe* swipe = TGestureSwipe::create();
            swipe->setID(nextID(getLastSwipeID()));
            swipe->setLocation(primary.start);
            swipe->setEndLocation(primary.current);
            swipe->setDuration(static_cast<float>(now - beginTime));
            fireSwipeEvent(swipe);
        }
    }
    // The slot is emptied only after the reports, so a handler can still read the touch through
    // getPrimaryTouch.
    primaryTouch.reset();
    releaseGestures();
}

void TSimpleGestureRecognizer::decideTap(double now) {
    if (now - beginTime >= getTapThreshold()) {
        // Too long to double the held-back tap, which is reported if it came due meanwhile.
        firePendingTapIfOverdue();
        pendingTap.reset();
        return;
    }
    const eng::RefPtr<TGestureTap> previous = std::move(pendingTap);
    pendingTap.reset();
    pendingTapOverdue = false;
    eng::RefPtr<TGestureTap> tap = TGestureTap::create();
    tap->setID(nextID(getLastTapID()));
    tap->setNumClicks(1);
    tap->setLocation(primary.start);
    // The gap runs from the first tap's lift to the second's touch down, so a lift at 1.00 and a
    // touch at 1.25 make 0.25. The distance must be under 20 points: an offset of (12, 16) gives
    // exactly 400 and fails, (12, 15) gives 369 and passes.
    const bool isDouble =
        getDoubleTapEnabled() && previous &&
        beginTime - pendingTapReleaseTime < getDoubleTapInterval() &&
        previous->getLocation().distanceSquared(tap->getLocation()) < kDoubleTapDistanceSquared;
    const bool waits = getTapRequiresDoubleTapRecognitionToFail();

    // Passing true turns this tap itself into the double. Passing false makes a second gesture
    // with its own ID, because the tap has already been reported as a single.
    auto fireDoubleTap = [this, &tap](bool sameGesture) {
        eng::RefPtr<TGestureTap> doubled = tap;
        if (!sameGesture) {
            doubled = TGestureTap::create();
            doubled->setID(nextID(getLastTapID()));
            doubled->setLocation(tap->getLocation());
        }
        doubled->setNumClicks(2);
        pendingTapScheduled = false;
        fireTapEvent(doubled.get());
    };

    // When single taps must wait, a double is reported alone and a single is held for the timer.
    // Otherwise the single is reported at once, and a double follows it as an extra event.
    if (getTapEnabled()) {
        if (isDouble && waits) {
            fireDoubleTap(true);
        } else if (!isDouble && getDoubleTapEnabled() && waits) {
            if (eng::Scheduler* timers = scheduler()) {
                timers->scheduleOnce([this](float) { pendingTapTimer(); }, this,
                                     getDoubleTapInterval(), kPendingTapKey);
            }
            pendingTapScheduled = true;
        } else {
            pendingTapScheduled = false;
            fireTapEvent(tap.get());
            if (isDouble) {
                fireDoubleTap(false);
            }
        }
    } else if (isDouble) {
        fireDoubleTap(true);
    }

    // A double is not kept, so three quick taps make one double and one single. A single already
    // reported is kept too, for pairing; its cleared pendingTapScheduled stops a second report.
    if (getDoubleTapEnabled() && !isDouble) {
        pendingTap = tap;
        pendingTapReleaseTime = now;
    }
}

void TSimpleGestureRecognizer::longPressTimer() {
    const KeepAlive alive(this);
    // Any move event since touch down, however short, rules the long press out.
    if (!longPressScheduled || !primaryTouch || primary.moved) {
        return;
    }
    longPressScheduled = false;
    TGestureLongPress* press = TGestureLongPress::create();
    press->setID(nextID(getLastLongPressID()));
    press->setLocation(primary.start);
    press->setThreshold(getLongPressThreshold());
    fireLongPressEvent(press);
}

void TSimpleGestureRecognizer::pendingTapTimer() {
    const KeepAlive alive(this);
    if (!pendingTapScheduled || !pendingTap) {
        return;
    }
    // The finger down now may still make it a double tap: its lift decides.
    if (primaryTouch) {
        pendingTapOverdue = true;
        return;
    }
    // The flag drops before the handler runs, so the tap is reported once; the local reference
    // keeps it alive if the handler calls init.
    pendingTapScheduled = false;
    const eng::RefPtr<TGestureTap> tap = pendingTap;
    fireTapEvent(tap.get());
}

void TSimpleGestureRecognizer::firePendingTapIfOverdue() {
    if (!pendingTapOverdue) {
        return;
    }
    pendingTapOverdue = false;
    if (pendingTapScheduled && pendingTap) {
        pendingTapScheduled = false;
        const eng::RefPtr<TGestureTap> tap = pendingTap;
        fireTapEvent(tap.get());
    }
}

void TSimpleGestureRecognizer::onTouchCancelled(eng::Touch* touch, eng::Event* /*event*/) {
    const KeepAlive alive(this);
    if (touch == primaryTouch.get()) {
        const eng::RefPtr<eng::Touch> cancelled(touch);
        longPressScheduled = false;
        primaryTouch.reset();
        releaseGestures();
        // The tap it held back was not doubled: it is reported as it would have been.
        firePendingTapIfOverdue();
    } else if (touch == secondaryTouch.get()) {
        secondaryTouch.reset();
        currentPinch.reset();
        currentRotation.reset();
    }
}

// Dropping the objects makes the next pan, pinch or rotation start with a new ID.
void TSimpleGestureRecognizer::releaseGestures() {
    currentPan.reset();
    currentPinch.reset();
    currentRotation.reset();
}

void TSimpleGestureRecognizer::cancelTimers() {
    if (eng::Scheduler* timers = scheduler()) {
        timers->unschedule(kLongPressKey, this);
        timers->unschedule(kPendingTapKey, this);
    }
}
