/*
 * Drives a ProgressTimer's percentage linearly between two values fixed at creation.
 */
#include "engine/actions/ProgressFromTo.h"

#include "engine/nodes/ProgressTimer.h"

namespace eng {

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    return createObject<ProgressFromTo>(duration, from, to);
}

bool ProgressFromTo::init(float duration, float from, float to) {
    from_ = from;
    to_ = to;
    return initWithDuration(duration);
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(getDuration(), from_, to_);
}

ProgressFromTo* ProgressFromTo::reverse() const {
    return create(getDuration(), to_, from_);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Null on any other kind of node, which makes update do nothing.
    timer_ = dynamic_cast<ProgressTimer*>(target);
}

void ProgressFromTo::update(float t) {
    if (timer_ == nullptr || getTarget() == nullptr) {
        return;
    }
    // From 20 to 80, t = 0.25 gives 35. At t = 1 the goal is used directly, since the float sum
    // could miss it slightly.
    timer_->setPercentage(t == 1.0f ? to_ : from_ + (to_ - from_) * t);
}

}  // namespace eng
