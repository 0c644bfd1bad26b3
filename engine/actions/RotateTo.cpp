/*
 * Rotates a node to an absolute angle, choosing the direction when the action starts and
 * interpolating from there.
 */
#include "engine/actions/RotateTo.h"

#include "engine/nodes/Node.h"

#include <cmath>

namespace eng {

RotateTo* RotateTo::create(float duration, float degrees) {
    return createObject<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const {
    return create(getDuration(), end_);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // From 350 to 10 the difference is -340, which becomes +20. fmod drops whole turns first, so
    // one correction is enough.
    float turn = std::fmod(end_ - start_, 360.0f);
    if (turn > 180.0f) {
        turn -= 360.0f;
    } else if (turn < -180.0f) {
        turn += 360.0f;
    }
    turn_ = turn;
}

void RotateTo::update(float t) {
    if (Node* target = getTarget()) {
        // start_ + turn_ may be whole turns away from end_ (350 + 20 is 370, not 10), so the last
        // step sets end_ itself.
        target->setRotation(t == 1.0f ? end_ : start_ + turn_ * t);
    }
}

}  // namespace eng
