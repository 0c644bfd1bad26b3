#include "engine/actions/JumpBy.h"

#include <algorithm>
#include <cmath>

namespace eng {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createObject<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    jumps_ = std::max(0, jumps);
    return initWithDuration(duration);
}

JumpBy* JumpBy::clone() const {
    return create(getDuration(), delta_, height_, jumps_);
}

JumpBy* JumpBy::reverse() const {
    return create(getDuration(), -delta_, height_, jumps_);
}

Vec2 JumpBy::offsetAt(float t) const {
    // Each hop is the parabola 4h f (1 - f) over its share f of the path.
    const float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    const float lift = height_ * 4.0f * hop * (1.0f - hop);
    return {delta_.x * t, delta_.y * t + lift};
}

}  // namespace eng
