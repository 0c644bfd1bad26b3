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

// The candy shop: one finger on a candy of the kind the thought bubble shows, candy after
// candy, shelf after shelf. The shelf is the grid on the level's background; a candy is its
// shadow sprite, tagged with the kind; the bubble holds the wanted candy under the kind's tag.
class CandyShopSolver : public LevelSolver {
public:
    static constexpr const char* kLevelName = "CandyShop";

    std::string levelName() const override { return kLevelName; }
    bool playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                       const SolveLimits& limits, std::string& problem) override;

    // The shelf on the level's background, or null.
    static LL::GridNode* shelf(const LevelScreen& level);
    // The kind the bubble asks for once it has popped in, or 0.
    static int wantedKind(const LevelScreen& level);
    // The candies of the shelf that stand still, in the shelf's order.
    static std::vector<eng::Node*> settledCandies(const LL::GridNode& shelf);
};

}  // namespace Bolo
