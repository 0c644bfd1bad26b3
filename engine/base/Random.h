#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The engine's own seedable random engine, a Mersenne twister. It never calls lrand48 or
// srand48: the game's lrand48 sequence is its own, and nothing in the engine may shift it.
// The mapping from raw draws to ranges is done here rather than by the standard
// distributions, whose algorithms differ between standard libraries, so a seed gives the same
// numbers on every build.
class Random {
public:
    static constexpr std::uint32_t kDefaultSeed = 5489u;

    // The instance the engine and the game share.
    static Random& shared();

    explicit Random(std::uint32_t seed = kDefaultSeed);

    void seed(std::uint32_t seed);
    // Uniform whole number in [min, max], bounds in either order.
    int randomInt(int min, int max);
    // Uniform real in [min, max) for finite min < max; min when the bounds are equal. Reversed
    // bounds give (max, min].
    double randomReal(double min, double max);
    // Uniform real in [0, 1) with 53 random bits.
    double random01();
    // The next raw 32-bit draw.
    std::uint32_t next();

private:
    std::mt19937 engine_;
};

}  // namespace eng
