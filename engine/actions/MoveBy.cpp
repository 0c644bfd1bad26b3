/*
 * Stores a relative offset and feeds its straight path to the shared stepping of StackedMove.
 */
#include "engine/actions/MoveBy.h"

namespace eng {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createObject<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const {
    return create(getDuration(), delta_);
}

MoveBy* MoveBy::reverse() const {
    // The opposite of a move by (5, -2) is one by (-5, 2).
    return create(getDuration(), -delta_);
}

void MoveBy::update(float t) {
    updateAlong(t, [this](float fraction) { return offsetAt(fraction); });
}

}  // namespace eng
