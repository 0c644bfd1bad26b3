/*
 * Turns a node by a relative angle: the start angle is read when the action starts, and each
 * update computes the rotation from that start instead of adding to the last one, so rounding does
 * not pile up.
 */
#include "engine/actions/RotateBy.h"

#include "engine/nodes/Node.h"

namespace eng {

RotateBy* RotateBy::create(float duration, float degrees) {
    return createObject<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    turn_ = degrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const {
    return create(getDuration(), turn_);
}

RotateBy* RotateBy::reverse() const {
    return create(getDuration(), -turn_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (Node* target = getTarget()) {
        target->setRotation(t == 1.0f ? start_ + turn_ : start_ + turn_ * t);
    }
}

}  // namespace eng
