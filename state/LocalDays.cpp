/*
 * Finds a given hour on the next local day by way of the C library's calendar fields, and returns
 * the input unchanged if either conversion fails.
 */
#include "state/LocalDays.h"

#include <ctime>

namespace Bolo {

std::int64_t nextLocalDayAt(std::int64_t seconds, int hour) {
    const auto now = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return seconds;
    }
    local.tm_mday += 1;
    local.tm_hour = hour;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Keeping today's flag could put the result an hour off when the clocks change overnight.
    local.tm_isdst = -1;
    const std::time_t next = std::mktime(&local);
    return next == static_cast<std::time_t>(-1) ? seconds : static_cast<std::int64_t>(next);
}

}  // namespace Bolo
