#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

namespace LL {

// A point in time in whole seconds since 1970-01-01 00:00:00 UTC. The seconds are 64-bit on
// every build: a 32-bit count runs out in January 2038, well within a player's lifetime.
// "Now" comes from `eng::Clock::current()`, so tests and the harness control it.
//
// A null date argument stands for 1970 itself (second 0) and is never equal to a date.
// Sums that would leave the 64-bit range stop at its ends instead of wrapping.
class Date : public eng::Ref {
public:
    static Date* create();
    static Date* createWithTimeIntervalSinceNow(std::int64_t seconds);
    static Date* createWithTimeInterval(std::int64_t seconds, Date* date);
    static Date* createWithTimeIntervalSince1970(std::int64_t seconds);

    Date() = default;
    ~Date() override = default;

    virtual bool init();
    virtual bool initWithTimeIntervalSinceNow(std::int64_t seconds);
    virtual bool initWithTimeInterval(std::int64_t seconds, Date* date);
    virtual bool initWithTimeIntervalSince1970(std::int64_t seconds);
    // This date minus `date`, in seconds.
    virtual std::int64_t timeIntervalSinceDate(Date* date);
    // Negative for a date in the past.
    virtual std::int64_t timeIntervalSinceNow();
    virtual std::int64_t timeIntervalSince1970();
    virtual bool isEqualToDate(Date* date);
    // A new autoreleased date.
    virtual Date* dateByAddingTimeInterval(std::int64_t seconds);
    // "%Y-%m-%d %H:%M:%S %Z" in UTC, e.g. "1970-01-01 00:00:00 GMT"; "" for a year the C
    // library cannot represent.
    virtual std::string description();

private:
    std::int64_t seconds_ = 0;
};

}  // namespace LL
