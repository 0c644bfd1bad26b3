/*
 * Plays the hockey boss one shot at a time. An action waits until a puck rests at the start point
 * and a goalkeeper is on the ice, swipes towards the half of the goal the keeper is not in, and
 * then waits for the shot to end. A saved shot is still a completed action; only a missing puck or
 * keeper, or a swipe that moves nothing, is a failure.
 */
#include "autoplay/BossHockeySolver.h"

#include <cmath>
#include <optional>
#include <string>

#include "autoplay/BossSumoSolver.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"
#include "levels/LevelScreen.h"

namespace Bolo {

namespace {

// A shot crosses the ice in well under this; a save flies off as fast.
constexpr double kShotSeconds = 0.6;

// Searching backwards from position 0 can only match at the very start, so the rest of the text is
// not scanned.
bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// A node's position is in its parent's space, so the parent does the conversion.
eng::Vec2 worldPosition(const eng::Node& node) {
    return node.getParent() != nullptr ? node.getParent()->convertToWorldSpace(node.getPosition())
                                       : node.getPosition();
}

}  // namespace

// A puck is ready only when it lies within a point of the start, at full scale and with no action
// running. On a 1000 by 600 level the start is (100, 300). A puck still growing or already shot is
// passed over.
eng::Sprite* BossHockeySolver::waitingPuck(eng::testing::Harness& harness,
                                           const LevelScreen& level) {
    const eng::Size& size = level.getContentSize();
    const eng::Vec2 start(size.width * 0.1f, size.height * 0.5f);
    for (eng::Sprite* puck : harness.findBySpriteFrame(kPuckFrame)) {
        if (puck->getParent() == &level && puck->getPosition().distance(start) < 1.0f &&
            std::abs(puck->getScale() - 1.0f) < 1e-3f && puck->getNumberOfRunningActions() == 0) {
            return puck;
        }
    }
    return nullptr;
}

// The keeper's frame changes with its animation, so it is found by the standing frame or by either
// animation's prefix.
eng::Sprite* BossHockeySolver::goalkeeper(eng::testing::Harness& harness,
                                          const LevelScreen& level) {
    const std::vector<eng::Sprite*> found = harness.findAllWhere<eng::Sprite>(
        [&level](const eng::Sprite& sprite) {
            const std::string& frame = sprite.getSpriteFrameName();
            return sprite.getParent() == &level &&
                   (frame == "hockey_level_boss.png" || startsWith(frame, "hockey_level_idle_") ||
                    startsWith(frame, "hockey_level_blow_"));
        },
        &level);
    return found.empty() ? nullptr : found.front();
}

eng::Sprite* BossHockeySolver::gate(eng::testing::Harness& harness, const LevelScreen& level) {
    for (eng::Sprite* gate : harness.findBySpriteFrame("hockey_level_gate.png")) {
        if (gate->getParent() == &level) {
            return gate;
        }
    }
    return nullptr;
}

// Aims at the goal's x and the given share of the level's height. Without a gate sprite the
// level's right edge stands in for the goal.
void BossHockeySolver::shoot(eng::testing::Harness& harness, const LevelScreen& level,
                             const eng::Sprite& puck, float aimShare) {
    const eng::Vec2 from = worldPosition(puck);
    eng::Sprite* goal = gate(harness, level);
    const float goalX = goal != nullptr ? goal->getPositionX() : level.getContentSize().width;
    const eng::Vec2 aim =
        level.convertToWorldSpace(eng::Vec2(goalX, level.getContentSize().height * aimShare));
    eng::Vec2 way = aim - from;
    // Keeps the direction to the aim point but makes the swipe kSwipeLength long, however far away
    // the goal is.
    way = way * (kSwipeLength / way.length());
    harness.drag(harness.freeFinger(), from, from + way, 4, kSwipeSeconds);
}

bool BossHockeySolver::playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                                     const SolveLimits& limits, std::string& problem) {
    eng::Sprite* puck = nullptr;
    const bool ready = stepUntil(
        harness,
        [&] {
            puck = waitingPuck(harness, level);
            return puck != nullptr && goalkeeper(harness, level) != nullptr;
        },
        limits.maxWaitSeconds);
    if (!ready) {
        problem = "no puck waits at the start point, or no goalkeeper is on the ice";
        return false;
    }
    const eng::Sprite* keeper = goalkeeper(harness, level);
    // On a level 640 high, a keeper at y 400 is in the upper half, so the shot goes low; at
    // exactly 320 it counts as high too.
    const bool keeperHigh = keeper->getPositionY() >= level.getContentSize().height * 0.5f;
    const std::optional<int> before = BossSumoSolver::counterValue(harness);
    // Holds the puck through the shot: the level may remove it, and its parent is still read
    // afterwards.
    const eng::RefPtr<eng::Sprite> shot(puck);
    shoot(harness, level, *puck, keeperHigh ? kLowAim : kHighAim);
    // The waiting puck had no action running, so one running now shows that the swipe was taken as
    // a shot.
    if (shot->getNumberOfRunningActions() == 0) {
        problem = "a swipe to the right did not shoot the puck";
        return false;
    }
    // The counter counts the goal, or the puck is saved and flies off.
    stepUntil(
        harness,
        [&] {
            return shot->getParent() == nullptr || BossSumoSolver::counterValue(harness) != before;
        },
        kShotSeconds);
    return true;
}

}  // namespace Bolo
