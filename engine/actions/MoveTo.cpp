/*
 * Turns an absolute goal into the delta that MoveBy works with.
 */
#include "engine/actions/MoveTo.h"

namespace eng {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createObject<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    return MoveBy::init(duration, Vec2());
}

MoveTo* MoveTo::clone() const {
    return create(getDuration(), end_);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Computed at each start: from (10, 0) to (40, 5) it is (30, 5).
    delta_ = end_ - getStartPosition();
}

}  // namespace eng
