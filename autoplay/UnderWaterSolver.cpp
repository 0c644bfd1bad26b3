/*
 * Plays one swipe per action on a level's bubble grid. playOneAction waits until gridIsReady
 * accepts the grid, takes the first bubble that readyBubbles lists, swipes the row it stands in
 * and compares the grid before and after. The wait and the listing share the tests isBubble and
 * isReady, so a grid that passes the first gives the second at least one bubble. Nothing is kept
 * between calls: the grid is looked up afresh each time.
 */
#include "autoplay/UnderWaterSolver.h"

#include <cmath>

#include "engine/testing/Harness.h"
#include "levels/LevelScreen.h"
#include "shell/ll/GridNode.h"

namespace Bolo {

namespace {

constexpr int kFirstKind = 1;
constexpr int kLastKind = 6;

bool isBubble(const eng::Node& node) {
    return node.getTag() >= kFirstKind && node.getTag() <= kLastKind && node.isVisible();
}

// The tolerance absorbs float rounding: a scale of 0.99995 counts as full size, 0.99 does not.
bool isReady(const eng::Node& bubble) {
    return std::abs(bubble.getScale() - 1.0f) < 1e-4f;
}

}  // namespace

LL::GridNode* UnderWaterSolver::bubbleGrid(const LevelScreen& level) {
    for (const auto& child : level.getChildren()) {
        if (auto* grid = dynamic_cast<LL::GridNode*>(child.get())) {
            return grid;
        }
    }
    return nullptr;
}

std::vector<eng::Node*> UnderWaterSolver::readyBubbles(const LL::GridNode& grid) {
    std::vector<eng::Node*> bubbles;
    for (const auto& child : grid.getChildren()) {
        if (isBubble(*child) && isReady(*child)) {
            bubbles.push_back(child.get());
        }
    }
    return bubbles;
}

// False for a grid without bubbles too, so playOneAction goes on waiting and its `bubbles.front()`
// has an element.
bool UnderWaterSolver::gridIsReady(const LL::GridNode& grid) {
    bool any = false;
    for (const auto& child : grid.getChildren()) {
        if (isBubble(*child)) {
            any = true;
            if (!isReady(*child)) {
                return false;
            }
        }
    }
    return any;
}

void UnderWaterSolver::swipeRow(eng::testing::Harness& harness, const LL::GridNode& grid, int row) {
    const eng::Size& size = grid.getContentSize();
    const float y = grid.positionAt(row, 0, eng::Vec2(0.5f, 0.5f)).y;
    // Half a cell past each side: with cells 80 wide and a grid 480 wide, the finger goes from x =
    // -40 to x = 520.
    const float margin = grid.cellSize().width * 0.5f;
    const eng::Vec2 from = grid.convertToWorldSpace(eng::Vec2(-margin, y));
    const eng::Vec2 to = grid.convertToWorldSpace(eng::Vec2(size.width + margin, y));
    harness.drag(harness.freeFinger(), from, to, kSwipeMoves, kSwipeSeconds);
}

bool UnderWaterSolver::playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                                     const SolveLimits& limits, std::string& problem) {
    const bool ready = stepUntil(
        harness,
        [&level] {
            const LL::GridNode* grid = bubbleGrid(level);
            return grid != nullptr && gridIsReady(*grid);
        },
        limits.maxWaitSeconds);
    if (!ready) {
        problem = "no grid of bubbles appeared";
        return false;
    }
    const LL::GridNode* grid = bubbleGrid(level);
    const std::vector<eng::Node*> bubbles = readyBubbles(*grid);
    const eng::Node* first = bubbles.front();
    const int row = grid->rowAtPosition(first->getPosition());
    const std::size_t before = bubbles.size();
    swipeRow(harness, *grid, row);
    // The last bubble of a grid brings the next grid (or the win) at once.
    const LL::GridNode* after = bubbleGrid(level);
    // The pointer comparison comes first, so that a grid that has been replaced is not read
    // through the old pointer.
    if (after == grid && !level.getIsFinished() && readyBubbles(*grid).size() >= before) {
        problem = "a swipe across row " + std::to_string(row) + " burst no bubble";
        return false;
    }
    return true;
}

}  // namespace Bolo
