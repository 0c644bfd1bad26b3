/*
 * Matches the front fruit of the level with the bag that carries the same tag and taps that bag.
 * columnFruits and bags read the scene afresh on every call, so nothing is remembered from one
 * action to the next. playOneAction waits until the front fruit and the bags are at rest, looks up
 * the bag, taps it and then watches for the fruit to lose its parent. That loss of parent is the
 * sole proof of delivery.
 */
#include "autoplay/PortSolver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"
#include "levels/FruitBag.h"
#include "levels/LevelPort.h"
#include "shell/ll/GridNode.h"

namespace Bolo {

namespace {

constexpr const char* kFruitFrames[] = {"port_level_grapes.png", "port_level_banana.png",
                                        "port_level_orange.png", "port_level_apple.png"};

// The picture decides what is a fruit, but a sprite that carries the delivered tag is refused even
// with a fruit picture. Such a sprite may still be a child of the level and must not be taken for
// the front fruit again.
bool isFruit(const eng::Node& node) {
    const auto* sprite = dynamic_cast<const eng::Sprite*>(&node);
    if (sprite == nullptr || node.getTag() == LevelPort::kDeliveredTag) {
        return false;
    }
    const std::string& frame = sprite->getSpriteFrameName();
    return std::any_of(std::begin(kFruitFrames), std::end(kFruitFrames),
                       [&frame](const char* name) { return frame == name; });
}

bool isSettled(const eng::Node& node) {
    return node.getNumberOfRunningActions() == 0;
}

// Having no running action is not enough: a bag resting at another scale is also treated as not
// ready.
bool bagIsSettled(const FruitBag& bag) {
    return isSettled(bag) && std::abs(bag.getScale() - 1.0f) < 1e-4f;
}

// A fruit has left the column: it flies into its bag, or it is gone.
constexpr double kDeliverySeconds = 1.0;

}  // namespace

std::vector<eng::Sprite*> PortSolver::columnFruits(const LevelScreen& level) {
    std::vector<eng::Sprite*> fruits;
    for (const auto& child : level.getChildren()) {
        if (isFruit(*child)) {
            // isFruit has already proved by dynamic_cast that this child is a Sprite, so the
            // static cast holds.
            fruits.push_back(static_cast<eng::Sprite*>(child.get()));
        }
    }
    // The front fruit is drawn above every fruit behind it.
    std::stable_sort(fruits.begin(), fruits.end(), [](const eng::Node* a, const eng::Node* b) {
        // Sorts by descending z-order; with orders 3, 7 and 5 the fruits come out as 7, 5, 3.
        // Fruits of equal order keep the order in which the level holds them.
        return a->getLocalZOrder() > b->getLocalZOrder();
    });
    return fruits;
}

std::vector<FruitBag*> PortSolver::bags(const LevelScreen& level) {
    std::vector<FruitBag*> found;
    for (const auto& child : level.getChildren()) {
        if (dynamic_cast<LL::GridNode*>(child.get()) == nullptr) {
            continue;
        }
        // Bags are looked for one level down, among the children of each grid, and other cell
        // contents are skipped.
        for (const auto& cell : child->getChildren()) {
            if (auto* bag = dynamic_cast<FruitBag*>(cell.get())) {
                found.push_back(bag);
            }
        }
    }
    return found;
}

// If two bags share a kind, the first in grid order is returned.
FruitBag* PortSolver::bagOfKind(const LevelScreen& level, int kind) {
    for (FruitBag* bag : bags(level)) {
        if (bag->getTag() == kind) {
            return bag;
        }
    }
    return nullptr;
}

bool PortSolver::playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                               const SolveLimits& limits, std::string& problem) {
    const bool ready = stepUntil(
        harness,
        [&level] {
            const std::vector<eng::Sprite*> fruits = columnFruits(level);
            const std::vector<FruitBag*> quay = bags(level);
            // all_of is true for an empty list, so the quay is tested for emptiness separately;
            // otherwise a level without bags would pass as ready.
            return !fruits.empty() && isSettled(*fruits.front()) && !quay.empty() &&
                   std::all_of(quay.begin(), quay.end(),
                               [](const FruitBag* bag) { return bagIsSettled(*bag); });
        },
        limits.maxWaitSeconds);
    if (!ready) {
        problem = "no fruit waits at the front of the column";
        return false;
    }
    // The reference is taken before the tap because delivery detaches the fruit from its parent,
    // and both the check and the message below still read it.
    const eng::RefPtr<eng::Sprite> fruit(columnFruits(level).front());
    FruitBag* bag = bagOfKind(level, fruit->getTag());
    if (bag == nullptr || bag->getBagNode() == nullptr) {
        problem = "no bag takes fruits of kind " + std::to_string(fruit->getTag());
        return false;
    }
    harness.tap(bag->getBagNode());
    const bool delivered = stepUntil(
        harness, [&fruit] { return fruit->getParent() == nullptr; }, kDeliverySeconds);
    if (!delivered) {
        problem = "a fruit of kind " + std::to_string(fruit->getTag()) + " did not go into its bag";
        return false;
    }
    return true;
}

}  // namespace Bolo
