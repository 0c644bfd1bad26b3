/*
 * Begins a move with no drift, measured from the node's position at that moment, and steps it
 * along the virtual offsetAt path.
 */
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
    updateAlong(t, [this](float fraction) { return offsetAt(fraction); });
}

}  // namespace eng
