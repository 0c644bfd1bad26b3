/*
 * Starts all parts together and feeds them the same time, with one flag per part telling which are
 * done. With parts of 1 and 3 seconds, a step to 1.2 takes the first to exactly 1 and stops it,
 * while the second goes to 1.2 and carries on alone.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace eng {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_.clear();
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (action == nullptr) {
            return false;
        }
        actions_.pushBack(action);
        longest = std::max(longest, action->getDuration());
    }
    // Flags share their index with actions_, so both must keep the same length.
    finished_.assign(actions_.size(), 0);
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    for (const auto& action : actions_) {
        copies.push_back(action->clone());
    }
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(actions_.size());
    for (const auto& action : actions_) {
        FiniteTimeAction* back = action->reverse();
        if (back == nullptr) {
            return nullptr;
        }
        reversed.push_back(back);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), 0);
    for (const auto& action : actions_) {
        action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // Finished parts were already stopped when their time was up, and a part without a target
        // has nothing to stop.
        if (finished_[i] == 0 && actions_[i]->getTarget() != nullptr) {
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    advanceTo(t == 1.0f ? getDuration() : static_cast<double>(t) * getDuration());
}

void Spawn::advanceInTime(double time) {
    const std::uint64_t run = getRunId();
    const bool atEnd = reachesEnd(time);
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i] != 0) {
            continue;
        }
        FiniteTimeAction* action = actions_[i];
        // Reaching the spawn's own end finishes whatever is left, so no part stays open through a
        // rounding difference.
        const bool finishes = atEnd || action->reachesEnd(time);
        action->advanceTo(finishes ? action->getDuration() : time);
        // The part may have stopped or restarted this spawn; going on would mark a part of the new
        // run as finished.
        if (!isStillRunning(run)) {
            return;
        }
        if (finishes) {
            // Flagged before the call, so that if stopping the part leads to stop() on the spawn,
            // the part is not stopped twice.
            finished_[i] = 1;
            action->stop();
        }
    }
}

}  // namespace eng
