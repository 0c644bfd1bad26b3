/*
 * Plays an inner action a fixed number of times on one timeline. update turns a fraction into
 * seconds, and advanceInTime starts, steps and stops the inner action for each cycle that the time
 * covers.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

namespace eng {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createObject<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (action == nullptr) {
        return false;
    }
    inner_ = action;
    times_ = times;
    return initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    return back == nullptr ? nullptr : create(back, times_);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    cycle_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    // Pairs every start of the inner action with one stop.
    if (innerStarted_) {
        inner_->stop();
        innerStarted_ = false;
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    advanceTo(t == 1.0f ? getDuration() : static_cast<double>(t) * getDuration());
}

void Repeat::advanceInTime(double time) {
    const std::uint64_t run = getRunId();
    const bool atEnd = reachesEnd(time);
    const double length = inner_->getDuration();
    while (cycle_ < times_ && isStillRunning(run)) {
        if (!innerStarted_) {
            inner_->startWithTarget(getTarget());
            innerStarted_ = true;
        }
        const double start = length * cycle_;
        // With length 0.5 and 3 times, a step to 1.2 finishes cycles 0 and 1 and takes cycle 2 to
        // 0.2. At the end all remaining cycles finish, whatever the rounding.
        const bool finishes = atEnd || time + kTimeSlack >= start + length;
        inner_->advanceTo(finishes ? length : std::max(0.0, time - start));
        // The inner step may stop this action, so the run is checked before the cycle is closed.
        if (!finishes || !isStillRunning(run)) {
            return;
        }
        inner_->stop();
        innerStarted_ = false;
        ++cycle_;
    }
}

}  // namespace eng
