/*
 * Clears grids of frogs by touching two of the same colour with two fingers at once. An action
 * waits until the whole grid is at rest, picks the first pair it meets, presses and lifts both
 * fingers, and waits for both frogs to leave the tree. The grid is searched again for each action,
 * so nothing is carried over from one grid to the next.
 */
#include "autoplay/DoubleVindletSolver.h"

#include <cmath>
#include <map>

#include "engine/base/Ref.h"
#include "engine/testing/Harness.h"
#include "levels/LevelScreen.h"
#include "shell/ll/GridNode.h"

namespace Bolo {

namespace {

constexpr int kFirstColour = 1;
constexpr int kLastColour = 8;
// A burst frog shrinks away in a tenth of a second; this leaves room for a slow frame.
constexpr double kBurstSeconds = 1.0;

// Tags outside 1 to 8 and hidden children are not frogs, so they neither block the wait nor join a
// pair.
bool isFrog(const eng::Node& node) {
    return node.getTag() >= kFirstColour && node.getTag() <= kLastColour && node.isVisible();
}

bool isSettled(const eng::Node& frog) {
    // The scale is compared with a tolerance because it is a float: 0.99995 counts as full size,
    // 0.9998 does not.
    return frog.getNumberOfRunningActions() == 0 && std::abs(frog.getScale() - 1.0f) < 1e-4f;
}

}  // namespace

LL::GridNode* DoubleVindletSolver::frogGrid(const LevelScreen& level) {
    return gridOnLevel(level);
}

std::vector<eng::Node*> DoubleVindletSolver::settledFrogs(const LL::GridNode& grid) {
    std::vector<eng::Node*> frogs;
    for (const auto& child : grid.getChildren()) {
        if (isFrog(*child) && isSettled(*child)) {
            frogs.push_back(child.get());
        }
    }
    return frogs;
}

bool DoubleVindletSolver::gridIsSettled(const LL::GridNode& grid) {
    bool anyFrog = false;
    for (const auto& child : grid.getChildren()) {
        if (isFrog(*child)) {
            anyFrog = true;
            if (!isSettled(*child)) {
                return false;
            }
        }
    }
    // A grid without frogs is not settled, which keeps the caller waiting instead of looking for a
    // pair in an empty grid.
    return anyFrog;
}

std::vector<eng::Node*> DoubleVindletSolver::findPair(const LL::GridNode& grid) {
    std::map<int, eng::Node*> firstOfColour;
    for (eng::Node* frog : settledFrogs(grid)) {
        // `emplace` leaves an earlier entry alone, so `seen` points to the first frog of that
        // colour. For colours 3, 1, 5, 1 the fourth frog finds the second, and those two are
        // returned.
        const auto [seen, isNew] = firstOfColour.emplace(frog->getTag(), frog);
        if (!isNew) {
            return {seen->second, frog};
        }
    }
    return {};
}

bool DoubleVindletSolver::playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                                        const SolveLimits& limits, std::string& problem) {
    const bool ready = stepUntil(
        harness,
        [&level] {
            const LL::GridNode* grid = frogGrid(level);
            return grid != nullptr && gridIsSettled(*grid);
        },
        limits.maxWaitSeconds);
    if (!ready) {
        problem = "no grid of settled frogs appeared";
        return false;
    }
    // No frame has run since the wait's last check succeeded, so the grid is still there to
    // dereference.
    const std::vector<eng::Node*> pair = findPair(*frogGrid(level));
    if (pair.empty()) {
        problem = "the grid holds no two frogs of one colour";
        return false;
    }
    // Both frogs are held, as their parents are read after the grid may have let go of them.
    const eng::RefPtr<eng::Node> first(pair[0]);
    const eng::RefPtr<eng::Node> second(pair[1]);
    const std::vector<eng::TouchPoint> fingers = {
        {1, eng::testing::Harness::worldCentre(first.get())},
        {2, eng::testing::Harness::worldCentre(second.get())}};
    // Both fingers go down in one call before either lifts, under separate ids, which makes this a
    // double touch rather than two taps.
    harness.touchesDown(fingers);
    harness.touchesUp(fingers);
    const bool burst = stepUntil(
        harness,
        [&first, &second] {
            return first->getParent() == nullptr && second->getParent() == nullptr;
        },
        kBurstSeconds);
    if (!burst) {
        problem = "two frogs of colour " + std::to_string(first->getTag()) + " did not burst";
        return false;
    }
    return true;
}

}  // namespace Bolo
