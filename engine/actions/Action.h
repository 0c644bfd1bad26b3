#pragma once

#include "engine/base/Ref.h"

#include <algorithm>
#include <cstdint>

namespace eng {

class Node;

// Something that changes a node over time. Actions run through the action manager, which
// starts them on their target when they are added and steps them once a frame from the next
// tick on. An action runs on one target at a time; once it has stopped it may run again.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A fresh, stopped copy (autoreleased).
    virtual Action* clone() const = 0;
    // The action that undoes this one (autoreleased); null for absolute actions, which have none.
    virtual Action* reverse() const = 0;

    virtual void startWithTarget(Node* target);
    // Called when the action ends or is removed. It never touches the target, so it is safe to
    // call while the target is being torn down.
    virtual void stop();
    // One frame of `dt` seconds.
    virtual void step(float dt) = 0;
    // `step`, then answers `isDone()`: the action manager asks both of every action every frame.
    virtual bool stepAndCheckDone(float dt) {
        step(dt);
        return isDone();
    }
    // Sets the state at fraction `t` of the action; eases may pass values outside [0, 1].
    virtual void update(float t) = 0;
    virtual bool isDone() const;

    // Null when the action is not running.
    Node* getTarget() const { return target_; }
    // The node it was last started on; kept after it stops.
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    // Bumped at every start. Composites compare it around the parts they drive: a part may run
    // game code that stops (or stops and restarts) the very action that is stepping.
    std::uint64_t getRunId() const { return runId_; }
    bool isStillRunning(std::uint64_t runId) const { return target_ != nullptr && runId_ == runId; }

private:
    // The tag first: it fills the gap after the reference count, so that the state a step
    // reads fits in fewer cache lines.
    int tag_ = kInvalidTag;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    std::uint64_t runId_ = 0;
};

// An action with a known length in seconds (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    // Elapsed time is compared to durations with this slack, so that 30 frames of 1/60 s end a
    // 0.5 s action on the 30th frame despite rounding in the frame times.
    static constexpr double kTimeSlack = 1e-6;

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

    float getDuration() const { return duration_; }
    void setDuration(float duration);

    // Brings the action to `time` seconds after its start. Composites drive their parts in
    // seconds rather than fractions, so that each part ends on the frame it is due. A plain
    // tween goes straight to `update`, one indirect call less on every frame of every part.
    void advanceTo(double time) {
        if (followsTime_) {
            advanceInTime(time);
        } else {
            update(progressAt(time));
        }
    }
    // True when `time` is at the end (within the slack) or past it.
    bool reachesEnd(double time) const { return time + kTimeSlack >= duration_; }
    // The fraction for `time`: exactly 1 at the end, and for zero-length actions.
    float progressAt(double time) const {
        if (reachesEnd(time)) {
            return 1.0f;
        }
        return static_cast<float>(std::max(0.0, time / static_cast<double>(duration_)));
    }

protected:
    FiniteTimeAction() = default;
    // For actions that follow time itself rather than the fraction of their duration
    // (composites, frame animations): called from their constructor, and `advanceTo` then runs
    // their `advanceInTime`.
    void setFollowsTime() { followsTime_ = true; }
    virtual void advanceInTime(double time) { update(progressAt(time)); }

private:
    float duration_ = 0.0f;
    bool followsTime_ = false;
};

// An action spread over its duration. It takes its first step on the tick after it starts,
// with that tick's dt counted, so a started action ends after exactly duration / dt frames;
// a zero-length one ends on its first step.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

    void startWithTarget(Node* target) override;
    // Final, so that `stepAndCheckDone` answers what the two would.
    void step(float dt) final;
    bool isDone() const final { return reachesEnd(elapsed_); }
    bool stepAndCheckDone(float dt) final;
    double getElapsed() const { return elapsed_; }

protected:
    ActionInterval() = default;
    bool initWithDuration(float duration);

private:
    double elapsed_ = 0.0;
};

// An action that does its whole work in one step.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

    void step(float dt) override;
    bool isDone() const override { return true; }

protected:
    ActionInstant() { setFollowsTime(); }
    // Any time is the end: the whole work at 1.
    void advanceInTime(double /*time*/) override { update(1.0f); }
};

}  // namespace eng
