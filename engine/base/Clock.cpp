/*
 * Provides the current time through a replaceable global clock. The global pointer is null while
 * the system clock is in use, and both current() and setCurrent() translate that null back to the
 * system clock.
 */
#include "engine/base/Clock.h"

#include <atomic>
#include <chrono>
#include <limits>

namespace eng {

namespace {

std::atomic<Clock*> gCurrent{nullptr};

}  // namespace

Clock::~Clock() {
    // A clock destroyed while installed would leave a dangling current clock.
    Clock* self = this;
    // Clears the pointer only if it still refers to this clock, so another installed clock stays
    // in place.
    gCurrent.compare_exchange_strong(self, nullptr);
}

std::int64_t Clock::nowMicroseconds() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
}

std::int64_t Clock::nowSeconds() const {
    const std::int64_t micro = nowMicroseconds();
    const std::int64_t seconds = micro / 1000000;
    // Division truncates toward zero, so times before 1970 need a step down: -1500000 gives -1
    // with remainder -500000, and the answer is -2.
    return (micro % 1000000 < 0) ? seconds - 1 : seconds;
}

Clock& Clock::system() {
    static Clock systemClock;
    return systemClock;
}

Clock& Clock::current() {
    Clock* clock = gCurrent.load();
    return clock != nullptr ? *clock : system();
}

Clock* Clock::setCurrent(Clock* clock) {
    // The system clock is stored as null; the answer is still a real clock, which can be passed
    // back to restore it.
    Clock* previous = gCurrent.exchange(clock == &system() ? nullptr : clock);
    return previous != nullptr ? previous : &system();
}

std::tm Clock::localTime(std::int64_t seconds) {
    std::tm result{};
    // Checked before the cast, which would otherwise change the value where time_t is narrower
    // than 64 bits.
    if (seconds < std::numeric_limits<std::time_t>::min() ||
        seconds > std::numeric_limits<std::time_t>::max()) {
        return result;
    }
    const auto time = static_cast<std::time_t>(seconds);
    if (localtime_r(&time, &result) == nullptr) {
        return std::tm{};
    }
    return result;
}

std::int64_t Clock::makeTime(std::tm time) {
    // mktime normalises its argument in place; here that is the by-value copy, so the caller's
    // fields stay as they were.
    return static_cast<std::int64_t>(std::mktime(&time));
}

}  // namespace eng
