#pragma once

#include <cstdint>
#include <ctime>

namespace eng {

// The wall clock. Everything that needs "now" asks `Clock::current()`, never the operating
// system, so that tests and the headless harness can install a ManualClock that moves with
// the simulated frames. The base class reads the system clock.
class Clock {
public:
    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;
    virtual ~Clock();

    // Microseconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t nowMicroseconds() const;
    // Whole seconds since 1970, rounded down (also before 1970).
    std::int64_t nowSeconds() const;

    // The clock in use: the system clock unless another was installed.
    static Clock& current();
    // Installs `clock` (null puts the system clock back) and answers the one it replaces.
    // The caller keeps ownership and keeps the clock alive while it is installed.
    static Clock* setCurrent(Clock* clock);
    static Clock& system();

    // Calendar time in the local zone (TZ applies); a zeroed std::tm when the seconds do not
    // fit the platform's time_t.
    static std::tm localTime(std::int64_t seconds);
    // mktime: normalises out-of-range fields; tm_isdst -1 lets the zone decide daylight
    // saving. Answers -1 when the time cannot be represented, as mktime does.
    static std::int64_t makeTime(std::tm time);
};

}  // namespace eng
