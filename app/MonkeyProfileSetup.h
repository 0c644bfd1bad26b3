#pragma once

#include <cstdint>
#include <vector>

// A returning player's profile one step short of what a fresh profile takes hours of play to
// reach: the tutorial done, the energy about to run out, the daily reward due, a run under way
// and nearly out of time whose end reaches the next rank, a few cards and gems. The monkey launches
// the game on it now and then, so that the popups at those moments get their share of its taps.
struct NearMilestones {
    int energy = 0;
    int gems = 0;
    // The rank held, 1 and up, and the progress still missing to the next one (1 and up).
    int rank = 1;
    int rankProgressShort = 1;
    // The levels won so far in the run under way: its end scores them.
    int levelsWon = 1;
    // The time left to the run, in seconds: little, so that its end comes soon.
    float runSecondsLeft = 5.0f;
    // How long ago the daily reward became due.
    std::int64_t rewardDueSecondsAgo = 1;
    // The cards held, by their place in the card catalogue (taken modulo its size).
    std::vector<std::uint64_t> cards;
};

// The number of ranks in the game's rank file.
int rankCount();

// Writes `values` into the profile in the writable directory through the game's own profile
// store, keeping every other key it holds. `nowSeconds` is the clock the game will launch on.
void writeNearMilestones(const NearMilestones& values, std::int64_t nowSeconds);
