#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Math.h"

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

private:
    Vec2 startPosition_;
    Vec2 previousPosition_;
    // What other actions (or game code) moved the node while this one ran.
    Vec2 drift_;
};

}  // namespace eng
