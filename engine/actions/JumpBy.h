#pragma once

#include "engine/actions/StackedMove.h"

namespace eng {

// Moves the node by `delta` in `jumps` parabolic hops of `height`. Duration 0 lands at once
// on the first step.
class JumpBy : public StackedMove {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    Vec2 offsetAt(float t) const override;

    Vec2 delta_;
    float height_ = 0.0f;
    int jumps_ = 1;
};

}  // namespace eng
