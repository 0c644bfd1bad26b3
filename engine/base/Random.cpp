/*
 * Turns raw 32-bit draws into whole numbers and reals. Every result comes from next(), so a seed
 * and the order of calls together fix the sequence.
 */
#include "engine/base/Random.h"

#include <cmath>
#include <utility>

namespace eng {

Random& Random::shared() {
    static Random instance;
    return instance;
}

Random::Random(std::uint32_t seed) : engine_(seed) {}

void Random::seed(std::uint32_t seed) {
    engine_.seed(seed);
}

std::uint32_t Random::next() {
    return static_cast<std::uint32_t>(engine_());
}

int Random::randomInt(int min, int max) {
    if (min > max) {
        std::swap(min, max);
    }
    // Widened to 64 bits because the full int range holds 2^32 values, one more than 32 bits can
    // count; a raw draw then serves unchanged.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) -
                                                          static_cast<std::int64_t>(min)) +
                               1;
    constexpr std::uint64_t kDraws = std::uint64_t{1} << 32;
    std::uint64_t draw = next();
    if (span < kDraws) {
        // Rejecting the incomplete last block keeps every result equally likely.
        const std::uint64_t limit = kDraws - kDraws % span;
        while (draw >= limit) {
            draw = next();
        }
        draw %= span;
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw));
}

double Random::random01() {
    const std::uint64_t high = next() >> 5;  // 27 bits
    const std::uint64_t low = next() >> 6;   // 26 bits
    // Joins 27 and 26 bits into 53 and divides by 2^53, so the result stays below 1.
    return static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
}

double Random::randomReal(double min, double max) {
    const double result = min + (max - min) * random01();
    // Rounding can land exactly on the open end.
    if (min < max && result >= max) {
        return std::nextafter(max, min);
    }
    return result;
}

}  // namespace eng
