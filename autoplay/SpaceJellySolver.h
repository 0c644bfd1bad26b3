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

// The space jelly level: one finger on a shown candy, candy after candy, grid after grid.
// Candies are the sprites of the candy grid; hidden ones are not drawn, and one still growing
// in is left alone until it is full size.
class SpaceJellySolver : public LevelSolver {
public:
    static constexpr const char* kLevelName = "SpaceJelly";

    std::string levelName() const override { return kLevelName; }
    bool playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                       const SolveLimits& limits, std::string& problem) override;

    // The candies drawn at full size on the grid, in the grid's order.
    static std::vector<eng::Node*> shownCandies(const LL::GridNode& grid);
};

}  // namespace Bolo
