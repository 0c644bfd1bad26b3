/*
 * Wins a level by tapping one target until its counter is used up, one tap per action. Each action
 * waits for a visible target, reads the counter, taps and reads it again. The two readings must
 * differ by exactly one, so a missed or doubly counted tap ends the action as a failure.
 */
#include "autoplay/BossSumoSolver.h"

#include <charconv>

#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"
#include "levels/LevelScreen.h"
#include "shell/ll/LabelNode.h"

namespace Bolo {

eng::Node* BossSumoSolver::sumoHolder(eng::testing::Harness& harness, const LevelScreen& level) {
    for (eng::Sprite* sumo : harness.findBySpriteFrame(kSumoFrame)) {
        if (isInside(sumo, &level) && sumo->isVisibleInTree()) {
            // The parent is returned rather than the picture, since it is the node that gets
            // tapped.
            return sumo->getParent();
        }
    }
    return nullptr;
}

std::optional<int> BossSumoSolver::counterValue(eng::testing::Harness& harness) {
    for (eng::Sprite* counter : harness.findBySpriteFrame(kCounterFrame)) {
        for (LL::LabelNode* label : harness.findAll<LL::LabelNode>(counter)) {
            const std::string& text = label->getString();
            int value = 0;
            const auto [end, status] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            // The whole label must be a number: "12" gives 12, while "12/20" stops at the slash
            // and is passed over, as is an empty text.
            if (status == std::errc() && end == text.data() + text.size()) {
                return value;
            }
        }
    }
    return std::nullopt;
}

bool BossSumoSolver::playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                                   const SolveLimits& limits, std::string& problem) {
    eng::Node* holder = nullptr;
    const bool found = stepUntil(
        harness,
        [&] {
            holder = sumoHolder(harness, level);
            return holder != nullptr;
        },
        limits.maxWaitSeconds);
    if (!found) {
        problem = "no sumo on the level";
        return false;
    }
    const std::optional<int> before = counterValue(harness);
    harness.tap(holder);
    const std::optional<int> after = counterValue(harness);
    // A counter that could not be read before or after the tap counts as a failure too.
    if (!before || !after || *after != *before - 1) {
        problem = "a tap on the sumo did not count down the boss counter";
        return false;
    }
    // The pause comes after the tap, so the next action's tap is already spaced from this one.
    harness.advance(kTapSeconds);
    return true;
}

}  // namespace Bolo
