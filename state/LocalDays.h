#pragma once

#include <cstdint>

namespace Bolo {

// The moment, in seconds since 1970, of `hour`:00:00 local time on the calendar day after the
// local day of `seconds`. The C library normalises the date and finds daylight saving time.
std::int64_t nextLocalDayAt(std::int64_t seconds, int hour);

}  // namespace Bolo
