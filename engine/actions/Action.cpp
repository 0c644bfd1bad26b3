/*
 * Gives actions their common life cycle: starting binds a target, interval actions add up elapsed
 * time and pass the total to advanceTo, and instant actions complete in a single step.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace eng {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
    ++runId_;
}

void Action::stop() {
    // originalTarget_ keeps its value after a stop.
    target_ = nullptr;
}

bool Action::isDone() const {
    return true;
}

void FiniteTimeAction::setDuration(float duration) {
    // Negative and NaN lengths make no sense; treat them as instant.
    duration_ = duration > 0.0f ? duration : 0.0f;
}

bool ActionInterval::initWithDuration(float duration) {
    setDuration(duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(float dt) {
    // A negative or NaN dt counts as 0, so a step never lowers elapsed_.
    elapsed_ += std::max(0.0f, dt);
    advanceTo(elapsed_);
}

bool ActionInterval::stepAndCheckDone(float dt) {
    elapsed_ += std::max(0.0f, dt);
    advanceTo(elapsed_);
    return reachesEnd(elapsed_);
}

void ActionInstant::step(float /*dt*/) {
    update(1.0f);
}

}  // namespace eng
