#include "autoplay/BossNinjaSolver.h"

#include <cmath>

#include "autoplay/BossSumoSolver.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"
#include "levels/LevelScreen.h"

namespace Bolo {

namespace {

// The frog pops up on its next pole within a frame and grows in 0.3 s; its last drop takes
// 0.3 s.
constexpr double kHopSeconds = 2.0;

bool isSettled(const eng::Node& node) {
    return node.getNumberOfRunningActions() == 0 && std::abs(node.getScale() - 1.0f) < 1e-4f;
}

}  // namespace

eng::Sprite* BossNinjaSolver::perchedFrog(eng::testing::Harness& harness,
                                          const LevelScreen& level) {
    for (eng::Sprite* frog : harness.findBySpriteFrame(kFrogFrame)) {
        const auto* pole = dynamic_cast<const eng::Sprite*>(frog->getParent());
        if (pole != nullptr && isInside(pole, &level) &&
            pole->getSpriteFrameName().rfind(kPoleFramePrefix, 0) == 0) {
            return frog;
        }
    }
    return nullptr;
}

bool BossNinjaSolver::playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                                    const SolveLimits& limits, std::string& problem) {
    eng::Sprite* found = nullptr;
    const bool ready = stepUntil(
        harness,
        [&] {
            found = perchedFrog(harness, level);
            return found != nullptr && isSettled(*found);
        },
        limits.maxWaitSeconds);
    if (!ready) {
        problem = "no frog sits on a pole";
        return false;
    }
    const eng::RefPtr<eng::Sprite> frog(found);
    const eng::RefPtr<eng::Node> pole(frog->getParent());
    const std::optional<int> before = BossSumoSolver::counterValue(harness);
    harness.tap(frog.get());
    const std::optional<int> after = BossSumoSolver::counterValue(harness);
    if (!before || !after || *after != *before - 1) {
        problem = "a tap on the frog did not count down the boss counter";
        return false;
    }
    // On to its next pole, or down to the ground and the level won.
    const bool moved = stepUntil(
        harness,
        [&] {
            return level.getIsFinished() || (frog->getParent() != nullptr &&
                                             frog->getParent() != pole.get() && isSettled(*frog));
        },
        kHopSeconds);
    if (!moved) {
        problem = "the frog did not move on after a hit";
        return false;
    }
    return true;
}

}  // namespace Bolo
