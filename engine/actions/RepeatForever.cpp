/*
 * Restarts an inner action each time it ends, carrying leftover time into the next cycle.
 * advanceInTime adds the time passed since the last step and moves a cycle under way directly;
 * when a cycle must start or end, advanceAcrossCycles takes over.
 */
#include "engine/actions/RepeatForever.h"

#include <algorithm>
#include <limits>

namespace eng {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return createObject<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action) {
    if (action == nullptr) {
        return false;
    }
    inner_ = action;
    return initWithDuration(std::numeric_limits<float>::infinity());
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    return back == nullptr ? nullptr : create(back);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    lastTime_ = 0.0;
    cycleTime_ = 0.0;
    innerStarted_ = false;
}

void RepeatForever::stop() {
    if (innerStarted_) {
        inner_->stop();
        innerStarted_ = false;
    }
    ActionInterval::stop();
}

void RepeatForever::advanceInTime(double time) {
    // Only the growth since the last step is added, and a time that goes back adds nothing.
    cycleTime_ += std::max(0.0, time - lastTime_);
    lastTime_ = time;
    // A cycle under way that this time does not finish: all that advanceAcrossCycles would do.
    if (innerStarted_ && !inner_->reachesEnd(cycleTime_)) {
        inner_->advanceTo(cycleTime_);
        return;
    }
    advanceAcrossCycles();
}

void RepeatForever::advanceAcrossCycles() {
    const std::uint64_t run = getRunId();
    const double length = inner_->getDuration();
    while (isStillRunning(run)) {
        if (!innerStarted_) {
            inner_->startWithTarget(getTarget());
            innerStarted_ = true;
        }
        const bool finishes = inner_->reachesEnd(cycleTime_);
        // A finishing cycle is stepped to exactly its length, so the inner action reaches its end
        // before it is stopped.
        inner_->advanceTo(finishes ? length : cycleTime_);
        // The inner step may stop this action; then the cycle must not be closed here.
        if (!finishes || !isStillRunning(run)) {
            return;
        }
        inner_->stop();
        innerStarted_ = false;
        // With length 0.5, a cycle time of 1.2 finishes two cycles in this step and leaves 0.2 for
        // the third.
        cycleTime_ = std::max(0.0, cycleTime_ - length);
        if (length <= kTimeSlack) {
            cycleTime_ = 0.0;
            return;  // a zero-length cycle would otherwise spin for ever within one step
        }
    }
}

}  // namespace eng
