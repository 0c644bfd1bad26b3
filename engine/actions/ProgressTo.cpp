/*
 * Drives a ProgressTimer's percentage linearly from its value at the start to a fixed goal.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/nodes/ProgressTimer.h"

namespace eng {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    return createObject<ProgressTo>(duration, percentage);
}

bool ProgressTo::init(float duration, float percentage) {
    to_ = percentage;
    return initWithDuration(duration);
}

ProgressTo* ProgressTo::clone() const {
    return create(getDuration(), to_);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    timer_ = dynamic_cast<ProgressTimer*>(target);
    // Read at each start, so a rerun continues from the percentage shown then. Other nodes leave
    // timer_ null and the 0 unused.
    from_ = timer_ != nullptr ? timer_->getPercentage() : 0.0f;
}

void ProgressTo::update(float t) {
    if (timer_ == nullptr || getTarget() == nullptr) {
        return;
    }
    timer_->setPercentage(t == 1.0f ? to_ : from_ + (to_ - from_) * t);
}

}  // namespace eng
