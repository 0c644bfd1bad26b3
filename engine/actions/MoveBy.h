#pragma once

#include "engine/actions/StackedMove.h"

namespace eng {

// Moves the node by `delta` over the duration.
class MoveBy : public StackedMove {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    // The straight path inline.
    void update(float t) final;

protected:
    Vec2 offsetAt(float t) const final { return delta_ * t; }

    Vec2 delta_;
};

}  // namespace eng
