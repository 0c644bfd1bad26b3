/*
 * Picks candies off a shelf by matching node tags. Each action polls the level until the bubble
 * names a kind and a resting candy with that tag is on the shelf, then touches it and waits for it
 * to leave the tree. Shelf and bubble are looked up anew on each poll, so a shelf that is replaced
 * between actions needs no special handling.
 */
#include "autoplay/CandyShopSolver.h"

#include <cmath>

#include "engine/base/Ref.h"
#include "engine/media/SpriteFrame.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"
#include "levels/LevelScreen.h"
#include "shell/ll/GridNode.h"

namespace Bolo {

namespace {

constexpr const char* kBubbleFrame = "candy_shop_boble.png";
// The bubble keeps the wanted candy's shadow under this tag.
constexpr int kBubbleShadowTag = 100;
// A taken candy leaves the shelf at once; this leaves room for a slow frame.
constexpr double kTakeSeconds = 1.0;

// Finds the bubble by its picture among the level's direct children; sprites without a frame are
// skipped before the name is read.
const eng::Sprite* bubbleOf(const LevelScreen& level) {
    for (const auto& child : level.getChildren()) {
        const auto* sprite = dynamic_cast<const eng::Sprite*>(child.get());
        if (sprite != nullptr && sprite->getSpriteFrame() != nullptr &&
            sprite->getSpriteFrame()->getName() == kBubbleFrame) {
            return sprite;
        }
    }
    return nullptr;
}

}  // namespace

LL::GridNode* CandyShopSolver::shelf(const LevelScreen& level) {
    const eng::Node* background = level.getBgSprite();
    if (background == nullptr) {
        return nullptr;
    }
    for (const auto& child : background->getChildren()) {
        if (auto* grid = dynamic_cast<LL::GridNode*>(child.get())) {
            return grid;
        }
    }
    return nullptr;
}

// Answers 0 for a missing or hidden bubble and while its candy still moves, so callers can poll
// until a kind appears.
int CandyShopSolver::wantedKind(const LevelScreen& level) {
    const eng::Sprite* bubble = bubbleOf(level);
    if (bubble == nullptr || !bubble->isVisible()) {
        return 0;
    }
    for (const auto& child : bubble->getChildren()) {
        // The shadow is also a child of the bubble, and its tag 100 would otherwise be taken for a
        // kind.
        if (child->getTag() != kBubbleShadowTag && child->getNumberOfRunningActions() == 0) {
            return child->getTag();
        }
    }
    return 0;
}

std::vector<eng::Node*> CandyShopSolver::settledCandies(const LL::GridNode& shelf) {
    std::vector<eng::Node*> candies;
    for (const auto& child : shelf.getChildren()) {
        // A candy at scale 0 may be visible and without actions, yet shows nothing to touch, so it
        // is left out.
        if (child->isVisible() && child->getNumberOfRunningActions() == 0 &&
            child->getScale() > 0.0f) {
            candies.push_back(child.get());
        }
    }
    return candies;
}

bool CandyShopSolver::playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                                    const SolveLimits& limits, std::string& problem) {
    // Holding a reference lets the candy be asked for its parent and tag after the shelf has
    // dropped it.
    eng::RefPtr<eng::Node> target;
    const bool ready = stepUntil(
        harness,
        [&level, &target] {
            const LL::GridNode* grid = shelf(level);
            const int kind = wantedKind(level);
            if (grid == nullptr || kind == 0) {
                return false;
            }
            // The first match in shelf order is taken. With tags 2, 5, 5 and kind 5, that is the
            // second candy.
            for (eng::Node* candy : settledCandies(*grid)) {
                if (candy->getTag() == kind) {
                    target = candy;
                    return true;
                }
            }
            return false;
        },
        limits.maxWaitSeconds);
    if (!ready) {
        problem = "no shelf with a candy of the wanted kind appeared";
        return false;
    }
    harness.touchDown(1, eng::testing::Harness::worldCentre(target.get()));
    harness.touchUp(1);
    // A null parent is the sign that the candy was taken.
    if (!stepUntil(
            harness, [&target] { return target->getParent() == nullptr; }, kTakeSeconds)) {
        problem = "the candy of kind " + std::to_string(target->getTag()) + " was not taken";
        return false;
    }
    return true;
}

}  // namespace Bolo
