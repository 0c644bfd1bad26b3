#include "engine/actions/StackedMove.h"

#include "engine/nodes/Node.h"

namespace eng {

void StackedMove::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
    previousPosition_ = startPosition_;
    drift_ = Vec2();
}

void StackedMove::update(float t) {
    Node* target = getTarget();
    if (target == nullptr) {
        return;
    }
    drift_ += target->getPosition() - previousPosition_;
    // Only an exact 1 is the end: eases overshoot past 1 in the middle of a move.
    const Vec2 position =
        t == 1.0f ? endPosition() + drift_ : startPosition_ + offsetAt(t) + drift_;
    target->setPosition(position);
    previousPosition_ = position;
}

}  // namespace eng
