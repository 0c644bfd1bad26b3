/*
 * Chooses a frog to tap by grouping the grid's children by tag and taking the smallest group.
 * frogsByColour does the grouping for both gridIsReady and minorityFrogs, so the readiness test
 * and the choice of target agree on what a colour is. playOneAction must wait for readiness first,
 * because that guarantees a non-null grid with at least two groups and so a front frog to tap.
 */
#include "autoplay/PaintTheFrogSolver.h"

#include <cmath>
#include <map>

#include "autoplay/DoubleVindletSolver.h"
#include "engine/base/Ref.h"
#include "engine/testing/Harness.h"
#include "levels/LevelScreen.h"
#include "shell/ll/GridNode.h"

namespace Bolo {

namespace {

// A tap paints at once; a few frames leave room for the level to take it in.
constexpr int kFramesAfterTap = 2;

std::map<int, std::vector<eng::Node*>> frogsByColour(const LL::GridNode& grid) {
    std::map<int, std::vector<eng::Node*>> frogs;
    for (const auto& child : grid.getChildren()) {
        frogs[child->getTag()].push_back(child.get());
    }
    return frogs;
}

}  // namespace

bool PaintTheFrogSolver::gridIsReady(const LL::GridNode& grid) {
    for (const auto& child : grid.getChildren()) {
        if (std::abs(child->getScale() - 1.0f) > 1e-4f) {
            return false;
        }
    }
    // A grid without children gets past the loop above but has no groups, so it counts as not
    // ready.
    return frogsByColour(grid).size() >= 2;
}

std::vector<eng::Node*> PaintTheFrogSolver::minorityFrogs(const LL::GridNode& grid) {
    const std::map<int, std::vector<eng::Node*>> frogs = frogsByColour(grid);
    const std::vector<eng::Node*>* fewest = nullptr;
    for (const auto& [colour, ofColour] : frogs) {
        // The comparison is strict and the map runs in ascending tag order, so a tie goes to the
        // lower tag: with three frogs tagged 1 and three tagged 4, those tagged 1 are returned.
        if (fewest == nullptr || ofColour.size() < fewest->size()) {
            fewest = &ofColour;
        }
    }
    return fewest == nullptr ? std::vector<eng::Node*>{} : *fewest;
}

bool PaintTheFrogSolver::playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                                       const SolveLimits& limits, std::string& problem) {
    const bool ready = stepUntil(
        harness,
        [&level] {
            const LL::GridNode* grid = DoubleVindletSolver::frogGrid(level);
            return grid != nullptr && gridIsReady(*grid);
        },
        limits.maxWaitSeconds);
    if (!ready) {
        problem = "no grid of two colours came to rest";
        return false;
    }
    const std::vector<eng::Node*> frogs = minorityFrogs(*DoubleVindletSolver::frogGrid(level));
    // The reference keeps the frog alive while frames are stepped, so its tag can still be read
    // after the tap.
    const eng::RefPtr<eng::Node> frog(frogs.front());
    const int colour = frog->getTag();
    const int finger = harness.freeFinger();
    const eng::Vec2 at = eng::testing::Harness::worldCentre(frog.get());
    harness.touchesDown({{finger, at}});
    harness.touchesUp({{finger, at}});
    harness.step(kFramesAfterTap);
    if (frog->getTag() == colour) {
        problem = "a frog of colour " + std::to_string(colour) + " took no paint";
        return false;
    }
    return true;
}

}  // namespace Bolo
