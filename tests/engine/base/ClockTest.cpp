/*
 * Covers the clock that engine code reads through Clock::current(), the manual clock that can be
 * installed in its place, and the conversions between seconds and local time. The installed clock
 * is shared by the whole process, so a test that installs one must also see the system clock come
 * back. The conversions depend on the TZ variable, which ScopedTimeZone holds for the length of a
 * test.
 */
#include "engine/base/Clock.h"
#include "engine/base/ManualClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace {

using eng::Clock;
using eng::ManualClock;

// Sets TZ for one test and puts the previous zone back.
class ScopedTimeZone {
public:
    // The old value is copied into a string first, because setenv may invalidate the pointer that
    // getenv returned. tzset makes the C library take up the new zone.
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            previous_ = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    // Empty when TZ was not set at all; the destructor then removes the variable instead of
    // setting it.
    std::optional<std::string> previous_;
};

// Central European time without needing the zone database.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

TEST(ClockTest, CurrentIsTheSystemClockUntilAnotherIsInstalled) {
    EXPECT_EQ(&Clock::current(), &Clock::system());
    // The second may change between the calls, so the clock's reading is checked against a range
    // and not for equality.
    const std::int64_t before = std::time(nullptr);
    const std::int64_t now = Clock::current().nowSeconds();
    const std::int64_t after = std::time(nullptr);
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);

    ManualClock manual(1000);
    // setCurrent returns the clock it replaces, and null stands for the system clock.
    EXPECT_EQ(Clock::setCurrent(&manual), &Clock::system());
    EXPECT_EQ(Clock::current().nowSeconds(), 1000);
    EXPECT_EQ(Clock::setCurrent(nullptr), &manual);
    EXPECT_EQ(&Clock::current(), &Clock::system());
}

TEST(ClockTest, DestroyingTheInstalledClockPutsTheSystemClockBack) {
    {
        ManualClock manual(5);
        // The clock leaves scope while still installed, so its destructor has to uninstall it or
        // current() would refer to a dead object.
        Clock::setCurrent(&manual);
    }
    EXPECT_EQ(&Clock::current(), &Clock::system());
}

TEST(ClockTest, ManualClockSetsAdvancesAndJumps) {
    ManualClock clock(1700000000);
    EXPECT_EQ(clock.nowSeconds(), 1700000000);
    EXPECT_EQ(clock.nowMicroseconds(), 1700000000000000);

    clock.advance(0.25);
    EXPECT_EQ(clock.nowMicroseconds(), 1700000000250000);
    EXPECT_EQ(clock.nowSeconds(), 1700000000);
    clock.advance(0.75);
    EXPECT_EQ(clock.nowSeconds(), 1700000001);

    clock.jump(-3600);
    EXPECT_EQ(clock.nowSeconds(), 1699996401);
    clock.jump(86400);
    EXPECT_EQ(clock.nowSeconds(), 1700082801);

    // None of these can be held as a count of microseconds in 64 bits, so advance ignores them and
    // the time stays put.
    clock.advance(std::numeric_limits<double>::quiet_NaN());
    clock.advance(std::numeric_limits<double>::infinity());
    clock.advance(1e300);
    EXPECT_EQ(clock.nowSeconds(), 1700082801);

    // One microsecond before zero belongs to second -1: seconds round down, not towards zero.
    clock.setMicroseconds(-1);
    EXPECT_EQ(clock.nowSeconds(), -1);
    clock.setSeconds(4102444800);  // 2100: past the 32-bit limit
    EXPECT_EQ(clock.nowSeconds(), 4102444800);
}

// A frame is 16666.67 microseconds. Rounding each step to 16667 would give 1000020 after 60
// frames, so the clock has to carry the fraction. Over the ten hours below, the same error would
// grow to 0.72 s.
TEST(ClockTest, FrameStepsDoNotDrift) {
    ManualClock clock(0);
    for (int frame = 0; frame < 60; ++frame) {
        clock.advance(1.0 / 60.0);
    }
    EXPECT_EQ(clock.nowMicroseconds(), 1000000);

    // Ten simulated hours at 60 frames a second.
    clock.setSeconds(1700000000);
    for (int frame = 0; frame < 60 * 3600 * 10; ++frame) {
        clock.advance(1.0 / 60.0);
    }
    EXPECT_EQ(clock.nowMicroseconds(), (1700000000 + 36000) * std::int64_t{1000000});

    clock.advance(-0.5);
    EXPECT_EQ(clock.nowMicroseconds(), (1700000000 + 36000) * std::int64_t{1000000} - 500000);
}

TEST(ClockTest, LocalTimeFollowsTheZone) {
    ScopedTimeZone zone(kBerlin);
    // 2024-01-15 22:30 UTC is 23:30 in winter; 2024-07-15 22:30 UTC is 00:30 next day.
    const std::tm winter = Clock::localTime(1705357800);
    // std::tm counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
    EXPECT_EQ(winter.tm_year, 124);
    EXPECT_EQ(winter.tm_mon, 0);
    EXPECT_EQ(winter.tm_mday, 15);
    EXPECT_EQ(winter.tm_hour, 23);
    EXPECT_EQ(winter.tm_min, 30);
    const std::tm summer = Clock::localTime(1721082600);
    EXPECT_EQ(summer.tm_mday, 16);
    EXPECT_EQ(summer.tm_hour, 0);

    const std::tm future = Clock::localTime(4102444800);
    EXPECT_EQ(future.tm_year, 200);
}

TEST(ClockTest, MakeTimeInvertsLocalTimeAndNormalises) {
    ScopedTimeZone zone(kBerlin);
    for (std::int64_t seconds : {std::int64_t{0}, std::int64_t{1705357800},
                                 std::int64_t{1721082600}, std::int64_t{4102444800}}) {
        std::tm local = Clock::localTime(seconds);
        // A value of -1 lets mktime work out whether summer time applies, instead of relying on
        // the flag from localTime.
        local.tm_isdst = -1;
        EXPECT_EQ(Clock::makeTime(local), seconds);
    }

    // The next 05:00 after 23:30 on the 15th: day + 1, normalised by mktime.
    std::tm next = Clock::localTime(1705357800);
    next.tm_mday += 1;
    next.tm_hour = 5;
    next.tm_min = 0;
    next.tm_sec = 0;
    next.tm_isdst = -1;
    // From 23:30 to 05:00 is five and a half hours, with no change of clocks in between.
    EXPECT_EQ(Clock::makeTime(next), 1705357800 + 5 * 3600 + 30 * 60);
}

}  // namespace
