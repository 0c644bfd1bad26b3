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

// The under-water level: one swipe per action, straight across a row of the grid that still
// holds bubbles, from beyond its left edge to beyond its right. Bubbles are the grid's children
// tagged with their candy kind (1 to 6); one still popping in is waited for.
class UnderWaterSolver : public LevelSolver {
public:
    static constexpr const char* kLevelName = "UnderWater";
    // Move events per swipe and the time it takes.
    static constexpr int kSwipeMoves = 12;
    static constexpr double kSwipeSeconds = 0.2;

    std::string levelName() const override { return kLevelName; }
    bool playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                       const SolveLimits& limits, std::string& problem) override;

    // The bubble grid on the level (not the row of grid boxes under the time bar), or null.
    static LL::GridNode* bubbleGrid(const LevelScreen& level);
    // The bubbles on the grid at their full size, in the grid's order.
    static std::vector<eng::Node*> readyBubbles(const LL::GridNode& grid);
    // Whether every bubble of the grid has popped in (and there is one).
    static bool gridIsReady(const LL::GridNode& grid);
    // Swipes across the grid's row `row` (0 at the bottom), beyond both edges.
    static void swipeRow(eng::testing::Harness& harness, const LL::GridNode& grid, int row);
};

}  // namespace Bolo
