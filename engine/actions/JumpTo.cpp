/*
 * Turns an absolute landing point into the delta that JumpBy works with.
 */
#include "engine/actions/JumpTo.h"

namespace eng {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createObject<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    end_ = position;
    // The zero delta only holds the place until startWithTarget knows where the node starts.
    return JumpBy::init(duration, Vec2(), height, jumps);
}

JumpTo* JumpTo::clone() const {
    return create(getDuration(), end_, height_, jumps_);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - getStartPosition();
}

}  // namespace eng
