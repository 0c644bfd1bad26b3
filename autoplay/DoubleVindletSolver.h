#pragma once

#include <vector>

#include "autoplay/LevelSolver.h"

namespace eng {
class Node;
}  // namespace eng

namespace LL {
class GridNode;
}  // namespace LL

namespace Bolo {

// The double-tap level: two fingers at once on two frogs of one colour, pair after pair, grid
// after grid. Frogs are the grid's children tagged with their colour; a frog still popping in
// or bursting is left alone until it has settled or gone.
class DoubleVindletSolver : public LevelSolver {
public:
    static constexpr const char* kLevelName = "DoubleVindlet";

    std::string levelName() const override { return kLevelName; }
    bool playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                       const SolveLimits& limits, std::string& problem) override;

    // The frog grid on the level (not the row of grid boxes under the time bar), or null.
    static LL::GridNode* frogGrid(const LevelScreen& level);
    // The frogs standing still on the grid, in the grid's order.
    static std::vector<eng::Node*> settledFrogs(const LL::GridNode& grid);
    // Every frog is in place and none is on its way in or out.
    static bool gridIsSettled(const LL::GridNode& grid);
    // Two frogs of one colour, or an empty list when the grid holds no pair.
    static std::vector<eng::Node*> findPair(const LL::GridNode& grid);
};

}  // namespace Bolo
