/*
 * Checks Date against a clock the test controls, so that "now" is an exact number of seconds. The
 * fixture installs its ManualClock before each test and puts the former clock back afterwards.
 * Dates from the creators belong to the autorelease pool, which is drained at the end, so the
 * tests use them without releasing them.
 */
#include "foundation/Date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/base/Clock.h"
#include "engine/base/ManualClock.h"

namespace {

using LL::Date;

class DateTest : public ::testing::Test {
protected:
    // setCurrent hands back the clock that was installed before, which TearDown needs.
    void SetUp() override { previous_ = eng::Clock::setCurrent(&clock_); }
    void TearDown() override {
        // Must happen before `clock_` is destroyed with the fixture, or the current clock would
        // point to a dead object.
        eng::Clock::setCurrent(previous_);
        eng::AutoreleasePool::shared().drain();
    }

    eng::ManualClock clock_{1'700'000'000};
    eng::Clock* previous_ = nullptr;
};

TEST_F(DateTest, NowComesFromTheInstalledClock) {
    Date* now = Date::create();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->timeIntervalSince1970(), 1'700'000'000);
    // Three quarters of a second must be cut off, not rounded up to the next second.
    clock_.advance(0.75);
    EXPECT_EQ(Date::create()->timeIntervalSince1970(), 1'700'000'000) << "whole seconds only";
}

TEST_F(DateTest, CreatorsAndIntervals) {
    Date* now = Date::create();
    Date* tomorrow = Date::createWithTimeIntervalSinceNow(86400);
    EXPECT_EQ(tomorrow->timeIntervalSinceDate(now), 86400);
    EXPECT_EQ(now->timeIntervalSinceDate(tomorrow), -86400);

    Date* past = Date::createWithTimeInterval(-30, now);
    EXPECT_EQ(past->timeIntervalSinceNow(), -30);
    // Dates stay fixed while now moves on by 10: -30 becomes -40, and 86400 becomes 86390.
    clock_.jump(10);
    EXPECT_EQ(past->timeIntervalSinceNow(), -40);
    EXPECT_EQ(tomorrow->timeIntervalSinceNow(), 86390);

    Date* exact = Date::createWithTimeIntervalSince1970(42);
    EXPECT_EQ(exact->timeIntervalSince1970(), 42);
    Date* later = exact->dateByAddingTimeInterval(8);
    EXPECT_EQ(later->timeIntervalSince1970(), 50);
    EXPECT_EQ(exact->timeIntervalSince1970(), 42) << "adding makes a new date";
    EXPECT_EQ(later->getReferenceCount(), 1u);
    // The one reference belongs to the pool, so a caller who wants to keep the date past a drain
    // must retain it.
    EXPECT_TRUE(eng::AutoreleasePool::shared().contains(later));
}

TEST_F(DateTest, Equality) {
    Date* a = Date::createWithTimeIntervalSince1970(100);
    EXPECT_TRUE(a->isEqualToDate(Date::createWithTimeIntervalSince1970(100)));
    EXPECT_FALSE(a->isEqualToDate(Date::createWithTimeIntervalSince1970(101)));
    // Null is not equal even to second 0, although the interval calls below count a null date as
    // 1970.
    EXPECT_FALSE(Date::createWithTimeIntervalSince1970(0)->isEqualToDate(nullptr));
}

TEST_F(DateTest, NullDateStandsFor1970) {
    // The null base counts as 0, so the result is 0 + 5.
    EXPECT_EQ(Date::createWithTimeInterval(5, nullptr)->timeIntervalSince1970(), 5);
    EXPECT_EQ(Date::createWithTimeIntervalSince1970(7)->timeIntervalSinceDate(nullptr), 7);
}

// A 32-bit count of seconds wraps to 1901 one second after 2038-01-19 03:14:07.
TEST_F(DateTest, SecondsGoPast2038) {
    // 2147483647 is 2^31 - 1, the largest signed 32-bit value, so one more second shows whether
    // any step narrows the number.
    Date* last32 = Date::createWithTimeIntervalSince1970(2147483647);
    Date* next = last32->dateByAddingTimeInterval(1);
    EXPECT_EQ(next->timeIntervalSince1970(), 2147483648);
    EXPECT_EQ(next->timeIntervalSinceDate(last32), 1);
    EXPECT_EQ(next->description(), "2038-01-19 03:14:08 GMT");

    clock_.setSeconds(4'102'444'800);  // 2100-01-01
    EXPECT_EQ(Date::create()->description(), "2100-01-01 00:00:00 GMT");
    // The offset is exactly minus the clock's seconds, which leads back to 0.
    EXPECT_EQ(Date::createWithTimeIntervalSinceNow(-4'102'444'800)->timeIntervalSince1970(), 0);
}

TEST_F(DateTest, SumsStopAtTheEndsOfTheRange) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    Date* far = Date::createWithTimeIntervalSince1970(kMax - 1);
    // kMax - 1 + 10 would pass the end by 9, so the sum stops at kMax and does not wrap to a
    // negative number.
    EXPECT_EQ(far->dateByAddingTimeInterval(10)->timeIntervalSince1970(), kMax);
    Date* early = Date::createWithTimeIntervalSince1970(kMin + 1);
    EXPECT_EQ(early->dateByAddingTimeInterval(-10)->timeIntervalSince1970(), kMin);
    // The true difference is 2^64 - 3, about twice what fits, so differences have to stop at the
    // ends too.
    EXPECT_EQ(far->timeIntervalSinceDate(early), kMax);
    EXPECT_EQ(early->timeIntervalSinceDate(far), kMin);
    EXPECT_EQ(far->description(), "") << "beyond any calendar year the C library can write";
}

TEST_F(DateTest, DescriptionIsUtc) {
    EXPECT_EQ(Date::createWithTimeIntervalSince1970(0)->description(), "1970-01-01 00:00:00 GMT");
    EXPECT_EQ(Date::createWithTimeIntervalSince1970(1'700'000'000)->description(),
              "2023-11-14 22:13:20 GMT");
    // One second before 1970 must fall on the previous day, so negative seconds round down to the
    // day.
    EXPECT_EQ(Date::createWithTimeIntervalSince1970(-1)->description(), "1969-12-31 23:59:59 GMT");
}

}  // namespace
