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

// The paint level: it taps, one at a time, the frogs of the colour fewer frogs wear, until the
// grid is of one colour. Frogs are the grid's children tagged with their colour; a grid still
// popping in is waited for.
class PaintTheFrogSolver : public LevelSolver {
public:
    static constexpr const char* kLevelName = "PaintTheFrog";

    std::string levelName() const override { return kLevelName; }
    bool playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                       const SolveLimits& limits, std::string& problem) override;

    // Every frog stands at full size and the grid still holds two colours.
    static bool gridIsReady(const LL::GridNode& grid);
    // The frogs of the colour fewer frogs wear, in the grid's order.
    static std::vector<eng::Node*> minorityFrogs(const LL::GridNode& grid);
};

}  // namespace Bolo
