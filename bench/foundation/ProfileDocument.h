#pragma once

#include <cstddef>

#include "foundation/Object.h"

namespace foundation_bench {

// A document shaped like a player's profile — counters, floats, flags, texts, lists of card
// pairs and mission records, small maps — grown until its profile-format text reaches about
// `bytes`.
LL::Object profileLikeDocument(std::size_t bytes);

}  // namespace foundation_bench
