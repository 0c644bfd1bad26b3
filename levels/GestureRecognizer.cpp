/*
 * Resets a recognizer to its defaults and passes gestures on to the handler. A new gesture's
 * number comes from nextID(), given the last reported ID of its kind. The matching fire method
 * then stores that number, so a kind's count moves on only when a gesture is fired.
 */
#include "levels/GestureRecognizer.h"

#include <algorithm>
#include <limits>

#include "engine/base/Clock.h"

// Overwrites every setting and drops the handler, so both must be set after this call.
bool TGestureRecognizer::init() {
    tapEnabled = true;
    doubleTapEnabled = true;
    longPressEnabled = true;
    panEnabled = true;
    pinchEnabled = true;
    rotationEnabled = true;
    swipeEnabled = true;
    tapFingerMoveTolerance =
        eng::Vec2(kDefaultTapFingerMoveTolerance, kDefaultTapFingerMoveTolerance);
    tapThreshold = kDefaultTapThreshold;
    doubleTapInterval = kDefaultDoubleTapInterval;
    longPressThreshold = kDefaultLongPressThreshold;
    tapRequiresDoubleTapRecognitionToFail = true;
    rotationFingersDistanceChangeTolerance = kDefaultRotationFingersDistanceChangeTolerance;
    pinchFingersDistanceChangeTolerance = kDefaultPinchFingersDistanceChangeTolerance;
    swipeThreshold = kDefaultSwipeThreshold;
    // From -1, nextID() gives the first gesture of each kind the number 0.
    lastTapID = lastLongPressID = lastPanID = lastPinchID = lastRotationID = lastSwipeID = -1;
    gestureHandler = nullptr;
    return true;
}

void TGestureRecognizer::fireTapEvent(TGestureTap* gesture) {
    // Stored before the callback, so a handler asking for the last tap ID already gets this one;
    // it is stored without a handler too.
    lastTapID = gesture->getID();
    if (gestureHandler != nullptr) {
        gestureHandler->onGestureTap(gesture);
    }
}

void TGestureRecognizer::fireLongPressEvent(TGestureLongPress* gesture) {
    lastLongPressID = gesture->getID();
    if (gestureHandler != nullptr) {
        gestureHandler->onGestureLongPress(gesture);
    }
}

void TGestureRecognizer::firePanEvent(TGesturePan* gesture) {
    lastPanID = gesture->getID();
    if (gestureHandler != nullptr) {
        gestureHandler->onGesturePan(gesture);
    }
}

void TGestureRecognizer::firePinchEvent(TGesturePinch* gesture) {
    lastPinchID = gesture->getID();
    if (gestureHandler != nullptr) {
        gestureHandler->onGesturePinch(gesture);
    }
}

void TGestureRecognizer::fireRotationEvent(TGestureRotation* gesture) {
    lastRotationID = gesture->getID();
    if (gestureHandler != nullptr) {
        gestureHandler->onGestureRotation(gesture);
    }
}

void TGestureRecognizer::fireSwipeEvent(TGestureSwipe* gesture) {
    lastSwipeID = gesture->getID();
    if (gestureHandler != nullptr) {
        gestureHandler->onGestureSwipe(gesture);
    }
}

// nextID(4) is 5, while nextID(-1) and anything lower give 0.
int TGestureRecognizer::nextID(int lastID) {
    // A kind that ran out of numbers starts again from 0 rather than overflow.
    return lastID < std::numeric_limits<int>::max() ? std::max(lastID + 1, 0) : 0;
}

// The division is done in double: 2500000 microseconds become 2.5 and fractions survive on large
// clock values.
double TGestureRecognizer::getCurrentTime() {
    return static_cast<double>(eng::Clock::current().nowMicroseconds()) / 1e6;
}
