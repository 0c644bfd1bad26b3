#pragma once

#include "engine/base/Clock.h"

#include <cstdint>

namespace eng {

// A wall clock that moves only when told: set, advanced by frame steps, jumped. Frame steps
// accumulate without drift: sixty steps of 1/60 s make exactly one second.
class ManualClock : public Clock {
public:
    explicit ManualClock(std::int64_t startSeconds = 0);

    std::int64_t nowMicroseconds() const override;

    void setSeconds(std::int64_t seconds);
    void setMicroseconds(std::int64_t microseconds);
    // Moves forward by a frame's dt in seconds (negative moves back). Non-finite steps and
    // steps longer than 10^12 s are ignored.
    void advance(double seconds);
    // Moves by whole seconds in either direction, as a user changing the device time would.
    void jump(std::int64_t seconds);

private:
    std::int64_t baseMicroseconds_ = 0;
    // Seconds stepped since the base, kept in [0, 1): whole seconds move into the base, so
    // the fraction keeps its full precision however long the clock runs.
    double fractionSeconds_ = 0.0;
};

}  // namespace eng
