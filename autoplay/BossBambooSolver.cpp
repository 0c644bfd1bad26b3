/*
 * Beats the bamboo boss one candy at a time. Each action steps the game until a candy shows and an
 * arrow can be matched to it, flicks in the arrow's direction, lets the swallow time pass and
 * compares the boss counter with its value before the flick. The counter is read through the sumo
 * solver's helper.
 */
#include "autoplay/BossBambooSolver.h"

#include <cmath>
#include <limits>

#include "autoplay/BossSumoSolver.h"
#include "engine/base/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"
#include "levels/LevelScreen.h"

namespace Bolo {

namespace {

// Pairs an arrow's sprite frame with its unit direction; y points up.
struct Sign {
    const char* frame;
    eng::Vec2 direction;
};

constexpr Sign kSigns[] = {
    {"bamboo_level_left.png", {-1.0f, 0.0f}},
    {"bamboo_level_down.png", {0.0f, -1.0f}},
    {"bamboo_level_up.png", {0.0f, 1.0f}},
    {"bamboo_level_right.png", {1.0f, 0.0f}},
};

}  // namespace

eng::Sprite* BossBambooSolver::shownCandy(eng::testing::Harness& harness,
                                          const LevelScreen& level) {
    for (eng::Sprite* candy : harness.findBySpriteFrame(kCandyFrame)) {
        // Half grown is enough to know its stalk.
        if (isInside(candy, &level) && candy->isVisibleInTree() && candy->getScale() > 0.5f) {
            return candy;
        }
    }
    return nullptr;
}

// Candy and arrow are matched by horizontal distance alone, as a stalk is upright: with the candy
// at x 300 and arrows at 120 and 310, the second one wins. Empty without a candy or a visible
// arrow.
std::optional<eng::Vec2> BossBambooSolver::arrowUnderCandy(eng::testing::Harness& harness,
                                                           const LevelScreen& level) {
    eng::Sprite* candy = shownCandy(harness, level);
    if (candy == nullptr) {
        return std::nullopt;
    }
    const float candyX = eng::testing::Harness::worldCentre(candy).x;
    std::optional<eng::Vec2> nearest;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const Sign& sign : kSigns) {
        for (eng::Sprite* arrow : harness.findBySpriteFrame(sign.frame)) {
            if (!isInside(arrow, &level) || !arrow->isVisibleInTree()) {
                continue;
            }
            const float distance = std::fabs(eng::testing::Harness::worldCentre(arrow).x - candyX);
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = sign.direction;
            }
        }
    }
    return nearest;
}

// The drag is split into one move per frame: 0.1 s at 60 frames a second makes 6 moves.
void BossBambooSolver::flick(eng::testing::Harness& harness, const eng::Vec2& direction) {
    const eng::Size window = harness.director().getWinSize();
    const eng::Vec2 from(window.width * 0.5f, window.height * 0.5f);
    const int moves =
        static_cast<int>(std::lround(kFlickSeconds / eng::testing::Harness::kFrameSeconds));
    harness.drag(harness.freeFinger(), from, from + direction * kFlickPoints, moves, kFlickSeconds);
}

bool BossBambooSolver::playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                                     const SolveLimits& limits, std::string& problem) {
    std::optional<eng::Vec2> direction;
    // The direction is captured in the same check that ends the wait, so it belongs to the candy
    // now showing.
    const bool found = stepUntil(
        harness,
        [&] {
            direction = arrowUnderCandy(harness, level);
            return direction.has_value();
        },
        limits.maxWaitSeconds);
    if (!found) {
        problem = "no candy on a stalk with an arrow";
        return false;
    }
    // Must be read before the flick, or there is nothing to compare with.
    const std::optional<int> before = BossSumoSolver::counterValue(harness);
    flick(harness, *direction);
    harness.advance(kSwallowSeconds);
    const std::optional<int> after = BossSumoSolver::counterValue(harness);
    // Exactly one less is required, 5 to 4 for instance; a counter that cannot be read on either
    // side also fails the action.
    if (!before || !after || *after != *before - 1) {
        problem = "a flick the way of the candy's arrow did not count down the boss counter";
        return false;
    }
    return true;
}

}  // namespace Bolo
