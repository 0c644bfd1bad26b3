/*
 * Wraps a single count of seconds and does its arithmetic through two helpers that clamp instead
 * of overflowing. The create functions pair a new object with an init method, which sets seconds_;
 * no other method changes it, so adding an interval yields a new date. Other dates are read
 * through secondsOf, which also handles null.
 */
#include "foundation/Date.h"

#include <ctime>
#include <limits>

#include "engine/base/Clock.h"

namespace LL {

namespace {

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // A sum overflows only when both terms have the same sign, so the sign of b tells which end
    // was passed: max + 1 gives max, min + (-1) gives min.
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

std::int64_t saturatingSubtract(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    // Here overflow needs opposite signs, so a negative b means the result was too large: 0 - min
    // gives max.
    if (__builtin_sub_overflow(a, b, &difference)) {
        return b < 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    }
    return difference;
}

std::int64_t now() {
    return eng::Clock::current().nowSeconds();
}

std::int64_t secondsOf(Date* date) {
    return date == nullptr ? 0 : date->timeIntervalSince1970();
}

}  // namespace

Date* Date::create() {
    return eng::createObject<Date>();
}

Date* Date::createWithTimeIntervalSinceNow(std::int64_t seconds) {
    return eng::createObjectWith(&Date::initWithTimeIntervalSinceNow, seconds);
}

Date* Date::createWithTimeInterval(std::int64_t seconds, Date* date) {
    return eng::createObjectWith(&Date::initWithTimeInterval, seconds, date);
}

Date* Date::createWithTimeIntervalSince1970(std::int64_t seconds) {
    return eng::createObjectWith(&Date::initWithTimeIntervalSince1970, seconds);
}

bool Date::init() {
    seconds_ = now();
    return true;
}

bool Date::initWithTimeIntervalSinceNow(std::int64_t seconds) {
    seconds_ = saturatingAdd(now(), seconds);
    return true;
}

bool Date::initWithTimeInterval(std::int64_t seconds, Date* date) {
    seconds_ = saturatingAdd(secondsOf(date), seconds);
    return true;
}

bool Date::initWithTimeIntervalSince1970(std::int64_t seconds) {
    seconds_ = seconds;
    return true;
}

std::int64_t Date::timeIntervalSinceDate(Date* date) {
    // Second 100 against second 40 gives 60; against null it gives 100.
    return saturatingSubtract(seconds_, secondsOf(date));
}

std::int64_t Date::timeIntervalSinceNow() {
    return saturatingSubtract(seconds_, now());
}

std::int64_t Date::timeIntervalSince1970() {
    return seconds_;
}

bool Date::isEqualToDate(Date* date) {
    // The null test comes first because secondsOf would turn null into 0 and match a date at
    // second 0.
    return date != nullptr && date->timeIntervalSince1970() == seconds_;
}

Date* Date::dateByAddingTimeInterval(std::int64_t seconds) {
    return createWithTimeInterval(seconds, this);
}

std::string Date::description() {
    // Where time_t has 32 bits, the cast below would change a value outside its range.
    if (seconds_ < std::numeric_limits<std::time_t>::min() ||
        seconds_ > std::numeric_limits<std::time_t>::max()) {
        return {};
    }
    const std::time_t time = static_cast<std::time_t>(seconds_);
    std::tm calendar{};
    if (gmtime_r(&time, &calendar) == nullptr) {
        return {};
    }
    char buffer[512];
    const std::size_t length =
        std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S %Z", &calendar);
    return std::string(buffer, length);
}

}  // namespace LL
