#include "autoplay/BossNinjaSolver.h"

#include "autoplay/BossSumoSolver.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"
#include "levels/LevelScreen.h"

namespace Bolo {

namespace {

// The frog pops up on its next pole within a frame; its last drop takes 0.3 s.
constexpr double kHopSeconds = 2.0;
// The frog grows with an elastic ease: at this scale, a tenth of a second in, a quick player
// already hits it.
constexpr float kHittableScale = 0.9f;

bool isHittable(const eng::Node& frog) {
    return frog.getScale() >= kHittableScale;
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
            return found != nullptr && isHittable(*found);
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
            return level.getIsFinished() ||
                   (perchedFrog(harness, level) == frog.get() && frog->getParent() != pole.get());
        },
        kHopSeconds);
    if (!moved) {
        problem = "the frog did not move on after a hit";
        return false;
    }
    return true;
}

}  // namespace Bolo
