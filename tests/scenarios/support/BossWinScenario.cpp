/*
 * Plays the first boss of the run and then handles the prize boxes that follow, by tapping nodes
 * and stepping frames. winFirstBoss finds the slot, lets the level's solver play it and hands back
 * the run screen, which openBox and claimPrize then take as their argument. openBox comes before
 * claimPrize, which fails when no prize is out. A missing boss, solver, box or prize is recorded
 * as a test failure, while a wait that runs out shows only in the return value.
 */
#include "BossWinScenario.h"

#include "autoplay/LevelEntry.h"
#include "autoplay/LevelSolver.h"
#include "engine/base/Director.h"
#include "engine/nodes/Sprite.h"
#include "state/GameContext.h"

namespace scenario {

namespace {

// The loading screen's pause and two fades, with room to spare.
constexpr double kScreenChangeSeconds = 6.0;
// A box's entrance, or a prize's flight and the next box's entrance.
constexpr double kPrizeSeconds = 3.0;

}  // namespace

Bolo::SelectLevelScreen* BossWinScenario::winFirstBoss() {
    Bolo::GameContext* context = Bolo::GameContext::shared();
    const eng::ValueVector& sequence = context->levelsSequence();
    int slot = -1;
    // The loop condition ends the search at the first boss; slot stays -1 when the sequence has
    // none.
    for (std::size_t i = 0; i < sequence.size() && slot < 0; ++i) {
        if (Bolo::GameContext::sequenceItemIsBoss(sequence[i].asValueMap())) {
            slot = static_cast<int>(i);
        }
    }
    if (slot < 0 || Bolo::enterLevelAtSlot(harness(), slot) == nullptr) {
        ADD_FAILURE() << "no boss to enter";
        return nullptr;
    }
    const std::string name = Bolo::GameContext::sequenceItemLevelName(sequence[slot].asValueMap());
    auto solver = Bolo::solverForLevel(name);
    if (solver == nullptr) {
        ADD_FAILURE() << "no solver plays " << name;
        return nullptr;
    }
    const Bolo::SolveResult result = solver->solve(harness());
    // A failed solve is recorded but does not return early, so the wait for the run screen still
    // runs.
    EXPECT_TRUE(result) << name << ": " << result.problem;
    return waitForRunScreen();
}

Bolo::SelectLevelScreen* BossWinScenario::waitForRunScreen() {
    const bool arrived = Bolo::stepUntil(
        harness(),
        [this] {
            return screen<Bolo::SelectLevelScreen>() != nullptr &&
                   !harness().director().isInTransition();
        },
        kScreenChangeSeconds);
    return arrived ? screen<Bolo::SelectLevelScreen>() : nullptr;
}

bool BossWinScenario::openBox(Bolo::SelectLevelScreen& run) {
    if (run.getPrizeBox() == nullptr) {
        ADD_FAILURE() << "no box to open";
        return false;
    }
    harness().tap(run.getPrizeBox());
    return Bolo::stepUntil(
        harness(),
        [&run] {
            // The prize is fetched anew on every check, since it may not exist yet when the tap is
            // made; full scale marks it as ready.
            eng::Sprite* prize = run.getPrize();
            return prize != nullptr && prize->isVisible() && prize->getScale() >= 1.0f;
        },
        kPrizeSeconds);
}

bool BossWinScenario::claimPrize(Bolo::SelectLevelScreen& run) {
    if (run.getPrize() == nullptr) {
        ADD_FAILURE() << "no prize to claim";
        return false;
    }
    harness().tap(run.getPrize());
    const bool claimed = Bolo::stepUntil(
        harness(),
        [&run] {
            // The old prize must be gone and the next box at rest, so that a following openBox
            // does not tap a box in motion.
            return run.getPrize() == nullptr && run.getPrizeBox() != nullptr &&
                   run.getPrizeBox()->getNumberOfRunningActions() == 0;
        },
        kPrizeSeconds);
    advance(1.0);
    return claimed;
}

std::vector<std::string> BossWinScenario::eventsStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& event : analyticsEvents()) {
        // Only a match at position 0 counts: "box" finds "box_open" but not "open_box".
        if (event.rfind(prefix, 0) == 0) {
            found.push_back(event);
        }
    }
    return found;
}

int BossWinScenario::collectedCards() const {
    return static_cast<int>(Bolo::GameContext::shared()->getCollectedCardsVector().size());
}

}  // namespace scenario
