#include "engine/base/ManualClock.h"

#include <cmath>

namespace eng {

ManualClock::ManualClock(std::int64_t startSeconds) {
    setSeconds(startSeconds);
}

std::int64_t ManualClock::nowMicroseconds() const {
    return baseMicroseconds_ + std::llround(fractionSeconds_ * 1e6);
}

void ManualClock::setSeconds(std::int64_t seconds) {
    setMicroseconds(seconds * 1000000);
}

void ManualClock::setMicroseconds(std::int64_t microseconds) {
    baseMicroseconds_ = microseconds;
    fractionSeconds_ = 0.0;
}

void ManualClock::advance(double seconds) {
    // Beyond this the whole seconds would not fit the microsecond count; jump() is the way
    // to move that far.
    constexpr double kLongestStep = 1e12;
    if (!std::isfinite(seconds) || std::fabs(seconds) > kLongestStep) {
        return;
    }
    const double total = fractionSeconds_ + seconds;
    const double whole = std::floor(total);
    baseMicroseconds_ += static_cast<std::int64_t>(whole) * 1000000;
    fractionSeconds_ = total - whole;
}

void ManualClock::jump(std::int64_t seconds) {
    baseMicroseconds_ += seconds * 1000000;
}

}  // namespace eng
