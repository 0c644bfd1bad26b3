/*
 * Pairs toys with boxes by tag: a toy is wanted when an open box carries the same tag.
 * firstToyWanted does the matching for both wantedToy and unwantedToy, using the boxes from
 * openBoxes and the toys from restingToys. playOneAction repeats the wanted lookup until it finds
 * a toy, taps it and waits for it to leave its parent. Boxes and toys with running actions are
 * ignored, so nothing is matched while it moves.
 */
#include "autoplay/ToysShopSolver.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"
#include "levels/LevelScreen.h"
#include "shell/ll/GridNode.h"

namespace Bolo {

namespace {

// Tags outside this range do not count as toys, which keeps other sprites in the grid out of the
// matching.
constexpr int kFirstToy = 1;
constexpr int kLastToy = 11;
// A matched toy leaves on the next frame; this leaves room for slow ones.
constexpr double kDropSeconds = 1.0;

// A lid is recognised by its picture among the box's direct children; a box that has one counts as
// closed.
bool hasLid(const eng::Node& box) {
    for (const auto& child : box.getChildren()) {
        const auto* sprite = dynamic_cast<const eng::Sprite*>(child.get());
        if (sprite != nullptr && sprite->getSpriteFrameName() == ToysShopSolver::kLidFrame) {
            return true;
        }
    }
    return false;
}

bool isWanted(const std::vector<eng::Sprite*>& boxes, int toyId) {
    return std::any_of(boxes.begin(), boxes.end(),
                       [toyId](const eng::Sprite* box) { return box->getTag() == toyId; });
}

}  // namespace

// Returns the first resting toy, in grid order, whose wanted state equals the flag. With open
// boxes tagged 3 and 5 and toys tagged 7, 5 and 3, true gives toy 5 and false gives toy 7. With no
// open box, true finds nothing and false gives the first resting toy.
eng::Sprite* ToysShopSolver::firstToyWanted(eng::testing::Harness& harness,
                                            const LevelScreen& level, bool wanted) {
    const LL::GridNode* grid = toysGrid(level);
    if (grid == nullptr) {
        return nullptr;
    }
    const std::vector<eng::Sprite*> boxes = openBoxes(harness, level);
    for (eng::Sprite* toy : restingToys(*grid)) {
        if (isWanted(boxes, toy->getTag()) == wanted) {
            return toy;
        }
    }
    return nullptr;
}

// Takes the first grid among the level's direct children, so the order of those children matters
// if there are several.
LL::GridNode* ToysShopSolver::toysGrid(const LevelScreen& level) {
    for (const auto& child : level.getChildren()) {
        if (auto* grid = dynamic_cast<LL::GridNode*>(child.get())) {
            return grid;
        }
    }
    return nullptr;
}

std::vector<eng::Sprite*> ToysShopSolver::openBoxes(eng::testing::Harness& harness,
                                                    const LevelScreen& level) {
    std::vector<eng::Sprite*> boxes;
    for (eng::Sprite* box : harness.findBySpriteFrame(kBoxFrame)) {
        // The search by picture is not limited to this level, so the parent check keeps out boxes
        // that are not its direct children.
        if (box->getParent() == &level && !hasLid(*box) && box->getNumberOfRunningActions() == 0) {
            boxes.push_back(box);
        }
    }
    return boxes;
}

std::vector<eng::Sprite*> ToysShopSolver::restingToys(const LL::GridNode& grid) {
    std::vector<eng::Sprite*> toys;
    for (const auto& child : grid.getChildren()) {
        auto* toy = dynamic_cast<eng::Sprite*>(child.get());
        if (toy != nullptr && toy->getTag() >= kFirstToy && toy->getTag() <= kLastToy &&
            toy->getNumberOfRunningActions() == 0) {
            toys.push_back(toy);
        }
    }
    return toys;
}

eng::Sprite* ToysShopSolver::wantedToy(eng::testing::Harness& harness, const LevelScreen& level) {
    return firstToyWanted(harness, level, true);
}

eng::Sprite* ToysShopSolver::unwantedToy(eng::testing::Harness& harness, const LevelScreen& level) {
    return firstToyWanted(harness, level, false);
}

bool ToysShopSolver::playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                                   const SolveLimits& limits, std::string& problem) {
    eng::Sprite* found = nullptr;
    const bool ready = stepUntil(
        harness,
        [&] {
            // The toy is stored from inside the wait, so the one tapped below is the very one that
            // met the condition in the last check, with no frame stepped in between.
            found = wantedToy(harness, level);
            return found != nullptr;
        },
        limits.maxWaitSeconds);
    if (!ready) {
        problem = "no toy that an open box wants";
        return false;
    }
    // Takes a reference before the tap, since a matched toy is detached from the grid and its tag
    // and parent are read afterwards.
    const eng::RefPtr<eng::Sprite> toy(found);
    harness.tap(toy.get());
    if (!stepUntil(
            harness, [&toy] { return toy->getParent() == nullptr; }, kDropSeconds)) {
        problem = "toy " + std::to_string(toy->getTag()) + " did not go into its box";
        return false;
    }
    return true;
}

}  // namespace Bolo
