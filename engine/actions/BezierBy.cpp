#include "engine/actions/BezierBy.h"

namespace eng {

namespace {
// The cubic from 0 through control points b and c to d.
float bezierAt(float b, float c, float d, float t) {
    const float u = 1.0f - t;
    return 3.0f * b * t * u * u + 3.0f * c * t * t * u + d * t * t * t;
}
}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createObject<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}

BezierBy* BezierBy::clone() const {
    return create(getDuration(), config_);
}

BezierBy* BezierBy::reverse() const {
    // The same curve walked backwards, seen from its end point.
    const Vec2 back = -config_.endPosition;
    return create(getDuration(),
                  {config_.controlPoint2 + back, config_.controlPoint1 + back, back});
}

Vec2 BezierBy::offsetAt(float t) const {
    return {bezierAt(config_.controlPoint1.x, config_.controlPoint2.x, config_.endPosition.x, t),
            bezierAt(config_.controlPoint1.y, config_.controlPoint2.y, config_.endPosition.y, t)};
}

}  // namespace eng
