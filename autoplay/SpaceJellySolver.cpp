/*
 * Bursts one candy per action by touching the first candy that is visible and at full scale. The
 * same filter, shownCandies, serves the wait and the choice, so a successful wait guarantees a
 * candy to pick. The burst is confirmed by the candy losing its parent.
 */
#include "autoplay/SpaceJellySolver.h"

#include <cmath>

#include "engine/base/Ref.h"
#include "engine/testing/Harness.h"
#include "levels/LevelScreen.h"
#include "shell/ll/GridNode.h"

namespace Bolo {

namespace {

// A burst candy leaves its grid at once; this leaves room for a slow frame.
constexpr double kBurstSeconds = 1.0;

}  // namespace

std::vector<eng::Node*> SpaceJellySolver::shownCandies(const LL::GridNode& grid) {
    std::vector<eng::Node*> candies;
    for (const auto& child : grid.getChildren()) {
        // Candies are judged one by one, so play can go on with those at full size while others
        // are still growing.
        if (child->isVisible() && std::abs(child->getScale() - 1.0f) < 1e-4f) {
            candies.push_back(child.get());
        }
    }
    return candies;
}

bool SpaceJellySolver::playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                                     const SolveLimits& limits, std::string& problem) {
    const bool ready = stepUntil(
        harness,
        [&level] {
            const LL::GridNode* grid = gridOnLevel(level);
            return grid != nullptr && !shownCandies(*grid).empty();
        },
        limits.maxWaitSeconds);
    if (!ready) {
        problem = "no grid with a shown candy appeared";
        return false;
    }
    // The candy is held by reference because the burst removes it from the grid, while the wait
    // and the message below still use it.
    const eng::RefPtr<eng::Node> candy(shownCandies(*gridOnLevel(level)).front());
    harness.touchDown(1, eng::testing::Harness::worldCentre(candy.get()));
    harness.touchUp(1);
    if (!stepUntil(
            harness, [&candy] { return candy->getParent() == nullptr; }, kBurstSeconds)) {
        problem = "the candy of colour " + std::to_string(candy->getTag()) + " did not burst";
        return false;
    }
    return true;
}

}  // namespace Bolo
