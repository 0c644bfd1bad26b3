/*
 * Keeps the path's absolute points and turns them into offsets for BezierBy at each start.
 */
#include "engine/actions/BezierTo.h"

namespace eng {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createObject<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    absolute_ = config;
    return BezierBy::init(duration, config);
}

BezierTo* BezierTo::clone() const {
    return create(getDuration(), absolute_);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Vec2 start = getStartPosition();
    // Rebuilt from absolute_ on every start, so a rerun from elsewhere still ends there. Start
    // (10, 0) and end (50, 20) give (40, 20).
    config_ = {absolute_.controlPoint1 - start, absolute_.controlPoint2 - start,
               absolute_.endPosition - start};
}

}  // namespace eng
