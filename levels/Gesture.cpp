/*
 * Sorts a swipe's straight line from start to end into one of eight 45-degree sectors, measured
 * from straight up with positive angles to the right.
 */
#include "levels/Gesture.h"

#include <cmath>

int TGestureSwipe::getDirection() const {
    const eng::Vec2 v = endLocation - getLocation();
    const float a = eng::radiansToDegrees(v.angleTo(eng::Vec2(0.0f, 1.0f)));
    // NaN would fail every range test below anyway, but an infinite angle would pass for down.
    if (!std::isfinite(a)) {
        return kNone;
    }
    if (a >= -22.5f && a < 22.5f) {
        return kUp;
    }
    if (a >= -67.5f && a < -22.5f) {
        return kUpLeft;
    }
    if (a >= 22.5f && a < 67.5f) {
        return kUpRight;
    }
    // Straight down may round a hair past 180 degrees.
    if (a >= 157.5f || a < -157.5f) {
        return kDown;
    }
    if (a >= -157.5f && a < -112.5f) {
        return kDownLeft;
    }
    if (a >= 112.5f && a < 157.5f) {
        return kDownRight;
    }
    if (a >= 67.5f && a < 112.5f) {
        return kRight;
    }
    if (a >= -112.5f && a < -67.5f) {
        return kLeft;
    }
    return kNone;
}
