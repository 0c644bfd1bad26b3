#pragma once

#include "engine/actions/StackedMove.h"

namespace eng {

// A cubic Bezier path: two control points and the end point.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Moves the node along a Bezier path whose points are relative to its start position.
class BezierBy : public StackedMove {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);

    BezierBy* clone() const override;
    BezierBy* reverse() const override;

protected:
    Vec2 offsetAt(float t) const override;

    // Relative to the start position.
    BezierConfig config_;
};

}  // namespace eng
