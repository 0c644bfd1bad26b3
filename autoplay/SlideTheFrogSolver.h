#pragma once

#include <optional>

#include "autoplay/LevelSolver.h"
#include "levels/SlideBoard.h"

namespace LL {
class GridNode;
}  // namespace LL

namespace Bolo {

// The slide level: it reads the pieces off the grid's cells (tags and the frog mark), finds an
// order of slides that eats every fruit and swipes the first frog of it; a grid still popping
// in or a frog still sliding is waited for.
class SlideTheFrogSolver : public LevelSolver {
public:
    static constexpr const char* kLevelName = "SlideTheFrog";

    std::string levelName() const override { return kLevelName; }
    bool playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                       const SolveLimits& limits, std::string& problem) override;

    // The pieces on the grid's cells, row 0 at the bottom.
    static slide::Board boardOf(const LL::GridNode& grid);
    // Every piece is in its cell at full size and no fruit is on its way out.
    static bool gridIsSettled(const LL::GridNode& grid);
    // The first slide of an order that clears the grid, if there is one.
    static std::optional<slide::Slide> nextSlide(const LL::GridNode& grid);
};

}  // namespace Bolo
