/*
 * Plays its parts back to back by tracking one current part and the time at which each part ends.
 * A step inside the running part goes straight to it; any other step walks the parts, starting,
 * finishing and stopping them until one is left unfinished. Time left over from a finished part
 * carries into the next.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace eng {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    parts_.clear();
    parts_.reserve(actions.size());
    double end = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (action == nullptr) {
            return false;
        }
        // Running total: durations 1, 0 and 2 give ends 1, 1 and 3, so the instant part starts and
        // finishes in the same step.
        end += action->getDuration();
        parts_.push_back({action, end});
    }
    return initWithDuration(static_cast<float>(end));
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(parts_.size());
    for (const Part& part : parts_) {
        copies.push_back(part.action->clone());
    }
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(parts_.size());
    // Counts down by testing before decrementing, so the unsigned index handles an empty list and
    // stops after part 0.
    for (std::size_t i = parts_.size(); i-- > 0;) {
        FiniteTimeAction* back = parts_[i].action->reverse();
        if (back == nullptr) {
            return nullptr;
        }
        reversed.push_back(back);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the current part can need stopping: earlier ones were stopped as they finished, later
    // ones have not started.
    if (currentStarted_ && current_ < parts_.size()) {
        parts_[current_].action->stop();
    }
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    // The parts are timed in seconds, so the fraction is turned back: t = 0.25 of 4 seconds
    // advances to 1.
    advanceTo(t == 1.0f ? getDuration() : static_cast<double>(t) * getDuration());
}

void Sequence::advanceInTime(double time) {
    // A running part that this time does not finish: all that advanceAcrossParts would do.
    if (currentStarted_ && time + kTimeSlack < currentDue_) {
        currentAction_->advanceTo(std::max(0.0, time - currentStart_));
        return;
    }
    advanceAcrossParts(time);
}

void Sequence::advanceAcrossParts(double time) {
    // Taken before any part runs, so that a stop or restart from inside a part can be told apart
    // afterwards.
    const std::uint64_t run = getRunId();
    // The sequence's own end wins over the summed part ends, which may differ by a rounding.
    const bool atEnd = reachesEnd(time);
    while (current_ < parts_.size() && isStillRunning(run)) {
        FiniteTimeAction* action = parts_[current_].action.get();
        if (!currentStarted_) {
            action->startWithTarget(getTarget());
            currentStarted_ = true;
            currentAction_ = action;
            currentStart_ = current_ == 0 ? 0.0 : parts_[current_ - 1].end;
            currentDue_ = std::min(parts_[current_].end, static_cast<double>(getDuration()));
        }
        const bool finishes = atEnd || time + kTimeSlack >= parts_[current_].end;
        // A finishing part gets exactly its own duration. With parts of 1 and 2 seconds, a step to
        // 1.5 takes the first to 1 and the second to 0.5. The slack can finish a part slightly
        // early, so the next one's time is kept from going below zero.
        action->advanceTo(finishes ? action->getDuration() : std::max(0.0, time - currentStart_));
        // A part may have run game code that stopped or restarted this sequence.
        if (!finishes || !isStillRunning(run)) {
            return;
        }
        action->stop();
        currentStarted_ = false;
        ++current_;
    }
}

}  // namespace eng
