/*
 * Moves a frog along a row of leaves by tapping the left or right half of the window. An action
 * waits until the level is ready and has a next leaf, notes the current index, taps, and waits for
 * the index to grow. The tap point depends only on the next leaf's side, not on its position.
 */
#include "autoplay/JumpsLilySolver.h"

#include "engine/base/Director.h"
#include "engine/testing/Harness.h"
#include "levels/LevelJumpsLily.h"
#include "levels/Lily.h"

namespace Bolo {

namespace {
// A hop lasts 0.12 s, a splash a little longer; room for slow frames.
constexpr double kHopSeconds = 1.0;
}  // namespace

bool JumpsLilySolver::tapForNextLeaf(const LevelJumpsLily& level, eng::Vec2& at) {
    // An index of -1 wraps round to 0 here, so the first leaf then counts as the next one.
    const auto next = static_cast<std::size_t>(level.getLilyIndex()) + 1;
    if (next >= level.getLilies().size()) {
        return false;
    }
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    // In a window 800 wide the tap lands at x = 200 for a left leaf and at 600 for a right one,
    // the middle of each half.
    const float share = level.getLilies()[next]->getIsLeft() ? 0.25f : 0.75f;
    at = eng::Vec2(window.width * share, window.height * 0.5f);
    return true;
}

bool JumpsLilySolver::playOneAction(eng::testing::Harness& harness, LevelScreen& screen,
                                    const SolveLimits& limits, std::string& problem) {
    auto* level = dynamic_cast<LevelJumpsLily*>(&screen);
    if (level == nullptr) {
        problem = "the level on stage is no lily-jump level";
        return false;
    }
    eng::Vec2 at;
    const bool ready = stepUntil(
        harness, [level, &at] { return level->isReady() && tapForNextLeaf(*level, at); },
        limits.maxWaitSeconds);
    if (!ready) {
        problem = "the frog found no next leaf to jump to";
        return false;
    }
    // The index has to be read before the tap, as the landing is recognised by its growth.
    const int from = level->getLilyIndex();
    harness.tap(at);
    const bool landed = stepUntil(
        harness, [level, from] { return level->getLilyIndex() > from && level->isReady(); },
        kHopSeconds);
    if (!landed) {
        problem = "the frog did not land on leaf " + std::to_string(from + 1);
        return false;
    }
    return true;
}

}  // namespace Bolo
