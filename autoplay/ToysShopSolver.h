#pragma once

#include <vector>

#include "autoplay/LevelSolver.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

namespace eng::testing {
class Harness;
}  // namespace eng::testing

namespace LL {
class GridNode;
}  // namespace LL

namespace Bolo {

// The toy shop: one tap per action on a toy that an open box wants. Boxes are the level's
// "toys_shop_box.png" sprites tagged with the toy they want; a closed box wears the lid
// "toys_shop_box_done.png". Toys are the toy grid's sprites tagged with their id.
class ToysShopSolver : public LevelSolver {
public:
    static constexpr const char* kLevelName = "ToysShop";
    static constexpr const char* kBoxFrame = "toys_shop_box.png";
    static constexpr const char* kLidFrame = "toys_shop_box_done.png";

    std::string levelName() const override { return kLevelName; }
    bool playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                       const SolveLimits& limits, std::string& problem) override;

    // The grid the toys stand on (the level's own grid child), or null.
    static LL::GridNode* toysGrid(const LevelScreen& level);
    // The level's boxes that have no lid yet.
    static std::vector<eng::Sprite*> openBoxes(eng::testing::Harness& harness,
                                               const LevelScreen& level);
    // The toys on the grid with nothing moving them, in the grid's order.
    static std::vector<eng::Sprite*> restingToys(const LL::GridNode& grid);
    // A resting toy some open box wants, or null.
    static eng::Sprite* wantedToy(eng::testing::Harness& harness, const LevelScreen& level);
    // A resting toy no box wants, or null.
    static eng::Sprite* unwantedToy(eng::testing::Harness& harness, const LevelScreen& level);

private:
    // The first resting toy that some open box wants (`wanted`) or that none wants.
    static eng::Sprite* firstToyWanted(eng::testing::Harness& harness, const LevelScreen& level,
                                       bool wanted);
};

}  // namespace Bolo
