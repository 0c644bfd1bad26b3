#pragma once

#include <vector>

#include "autoplay/LevelSolver.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

namespace Bolo {

class FruitBag;

// The port level: a tap on the bag of the front fruit's kind, fruit after fruit, grid after
// grid. Fruits are the level's sprites of the four fruit pictures tagged with their kind, the
// front one drawn above the rest; bags are the bag grid's children tagged with theirs.
class PortSolver : public LevelSolver {
public:
    static constexpr const char* kLevelName = "Port";

    std::string levelName() const override { return kLevelName; }
    bool playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                       const SolveLimits& limits, std::string& problem) override;

    // The fruits waiting in the column, front first; the delivered ones are left out.
    static std::vector<eng::Sprite*> columnFruits(const LevelScreen& level);
    // The bags on the quay, in the grid's order, or none without a grid.
    static std::vector<FruitBag*> bags(const LevelScreen& level);
    // The bag that takes fruits of `kind`, or null.
    static FruitBag* bagOfKind(const LevelScreen& level, int kind);
};

}  // namespace Bolo
