/*
 * Pins down a seeded number generator from the outside: a seed must repeat its draws, integers
 * must reach both bounds, and reals must stay below their upper end. The first three tests build
 * their own generators with fixed seeds, so a failure repeats on the next run. The last one
 * reseeds the shared instance and confirms that the C library's generator does not move.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <vector>

namespace {

using eng::Random;

TEST(RandomTest, SequencesAreFixedBySeedOnEveryBuild) {
    // The raw draws are the standard Mersenne twister's; the reals use its usual 53-bit
    // reading, so these match other implementations of it.
    Random raw(5489);
    EXPECT_EQ(raw.next(), 3499211612u);
    EXPECT_EQ(raw.next(), 581869302u);

    Random reals(42);
    EXPECT_DOUBLE_EQ(reals.random01(), 0.37454011884736249);
    EXPECT_DOUBLE_EQ(reals.random01(), 0.95071430640991617);

    Random ints(42);
    std::vector<int> drawn;
    for (int i = 0; i < 8; ++i) {
        drawn.push_back(ints.randomInt(-200, 200));
    }
    // These equal the low bound plus the raw draw modulo the 401 numbers in the range: the first
    // raw draw for seed 42 is 1608637542, its remainder is 378, and -200 + 378 = 178. Another way
    // of narrowing the draw would change this list.
    EXPECT_EQ(drawn, (std::vector<int>{178, -19, -84, -90, 102, 145, 4, -124}));

    ints.seed(42);
    EXPECT_EQ(ints.randomInt(-200, 200), 178);
}

TEST(RandomTest, RandomIntCoversBothBoundsAndNothingElse) {
    struct Range {
        int min;
        int max;
    };
    for (const Range range : {Range{-1, 1}, Range{0, 0}, Range{3, -2}, Range{7, 8}}) {
        Random random(7);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            seen.insert(random.randomInt(range.min, range.max));
        }
        const int low = std::min(range.min, range.max);
        const int high = std::max(range.min, range.max);
        EXPECT_EQ(*seen.begin(), low);
        EXPECT_EQ(*seen.rbegin(), high);
        // With both ends seen, the count rules out gaps: the reversed bounds 3 and -2 must give 3
        // - (-2) + 1 = 6 values.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(high - low + 1));
    }

    // The full int range holds 2^32 values, a count that does not fit in 32 bits.
    Random wide(1);
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 100; ++i) {
        const int value = wide.randomInt(kMin, kMax);
        negative = negative || value < 0;
        positive = positive || value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, RealsStayInTheHalfOpenRange) {
    Random random(3);
    double lowest = 1.0;
    double highest = 0.0;
    for (int i = 0; i < 10000; ++i) {
        const double unit = random.random01();
        ASSERT_GE(unit, 0.0);
        ASSERT_LT(unit, 1.0);
        lowest = std::min(lowest, unit);
        highest = std::max(highest, unit);
        const double height = random.randomReal(0.8 * 500.0, 500.0);
        ASSERT_GE(height, 400.0);
        ASSERT_LT(height, 500.0);
    }
    EXPECT_LT(lowest, 0.01);
    EXPECT_GT(highest, 0.99);
    EXPECT_EQ(random.randomReal(2.5, 2.5), 2.5);

    // A range one step wide can only give its lower end.
    const double low = 1.0;
    // Scaling a draw of 0.75 by this one-step width and adding 1.0 would round up to the excluded
    // end.
    const double high = std::nextafter(low, 2.0);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(random.randomReal(low, high), low);
    }
}

TEST(RandomTest, LeavesTheCLibrarySequenceAlone) {
    srand48(1234);
    const long expected[] = {lrand48(), lrand48()};

    srand48(1234);
    Random::shared().seed(99);
    for (int i = 0; i < 1000; ++i) {
        Random::shared().randomInt(0, 10);
        Random::shared().randomReal(-1.0, 1.0);
    }
    Random local;
    local.random01();
    EXPECT_EQ(lrand48(), expected[0]);
    EXPECT_EQ(lrand48(), expected[1]);
}

}  // namespace
