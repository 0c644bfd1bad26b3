#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Math.h"
#include "engine/nodes/Node.h"

namespace eng {

// Base of the moves along a path from the node's start position. Moves stack: each step first
// takes in whatever else moved the node since its previous step, so several moves running at
// once on one node add up, and a chain of relative moves returns exactly where it began.
class StackedMove : public ActionInterval {
public:
    StackedMove* clone() const override = 0;
    StackedMove* reverse() const override = 0;

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    StackedMove() = default;

    // The offset from the start position at fraction `t`.
    virtual Vec2 offsetAt(float t) const = 0;
    // Where the move lands when nothing else moved the node; absolute moves land on their end
    // point exactly rather than on start + (end - start).
    virtual Vec2 endPosition() const { return startPosition_ + offsetAt(1.0f); }
    const Vec2& getStartPosition() const { return startPosition_; }
    // `update` along `offset(t)`: moves whose path the compiler knows pass it inline from their
    // own `update`, which saves an indirect call a frame.
    template <class Offset>
    void updateAlong(float t, Offset offset) {
        if (Node* target = getTarget()) {
            // Only an exact 1 is the end: eases overshoot past 1 in the middle of a move.
            moveAlong(*target, t == 1.0f ? endPosition() : startPosition_ + offset(t));
        }
    }
    // Puts the target at `onPath` plus what else moved it meanwhile.
    void moveAlong(Node& target, const Vec2& onPath) {
        drift_ += target.getPosition() - previousPosition_;
        const Vec2 position = onPath + drift_;
        target.setPosition(position);
        previousPosition_ = position;
    }

private:
    Vec2 startPosition_;
    Vec2 previousPosition_;
    // What other actions (or game code) moved the node while this one ran.
    Vec2 drift_;
};

}  // namespace eng
