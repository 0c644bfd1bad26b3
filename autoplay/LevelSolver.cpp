/*
 * Drives automatic play: it picks a solver by level name and repeats the solver's single action
 * until the level is won, a count is reached or something fails. The loop checks the stage and the
 * clock before each action and puts the reason for a stop into the result. The free functions
 * below it are shared by the solvers, which wait by stepping frames and find their nodes by
 * walking the tree.
 */
#include "autoplay/LevelSolver.h"

#include <map>

#include "autoplay/BossBambooSolver.h"
#include "autoplay/BossHockeySolver.h"
#include "autoplay/BossMechanicSolver.h"
#include "autoplay/BossNinjaSolver.h"
#include "autoplay/BossSumoSolver.h"
#include "autoplay/CandyShopSolver.h"
#include "autoplay/DoubleVindletSolver.h"
#include "autoplay/JumpsLilySolver.h"
#include "autoplay/PaintTheFrogSolver.h"
#include "autoplay/PortSolver.h"
#include "autoplay/SlideTheFrogSolver.h"
#include "autoplay/SpaceJellySolver.h"
#include "autoplay/SurfTheFrogSolver.h"
#include "autoplay/ToysShopSolver.h"
#include "autoplay/UnderWaterSolver.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"
#include "levels/LevelScreen.h"
#include "levels/TimeProgressBar.h"
#include "shell/ll/GridNode.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

std::string actionsText(int count) {
    return std::to_string(count) + (count == 1 ? " action" : " actions");
}

}  // namespace

SolveResult LevelSolver::solve(eng::testing::Harness& harness, const SolveLimits& limits) {
    // The action count starts at 0 and only rises, so -1 never matches it and the loop has no
    // count to stop at.
    return play(harness, -1, limits);
}

SolveResult LevelSolver::playActions(eng::testing::Harness& harness, int count,
                                     const SolveLimits& limits) {
    // A negative count becomes 0, as passing it on could mean playing without a count.
    return play(harness, count < 0 ? 0 : count, limits);
}

// Shared loop behind `solve` and `playActions`. Reaching `count` is a normal end with no problem
// text, while reaching `maxActions` first is a failure. With a count of 5 and a maximum of 5 the
// loop ends normally; with a count of 6 it reports a problem after the fifth action.
SolveResult LevelSolver::play(eng::testing::Harness& harness, int count,
                              const SolveLimits& limits) {
    SolveResult result;
    LevelScreen* level = levelOnStage(harness);
    if (level == nullptr) {
        result.problem = "no level is on stage";
        return result;
    }
    // The level may leave the stage while an action waits (its time ran out, the score screen
    // came): it is still asked about afterwards.
    const eng::RefPtr<LevelScreen> keep(level);
    // The result is captured by reference, so the text gives the count at the time of the call.
    const auto ranOut = [&result] {
        return "the level's time ran out after " + actionsText(result.actions);
    };
    // The win is tested first, so a finished level that has already left the stage still counts as
    // won.
    while (!level->getIsFinished() && result.actions != count) {
        if (result.actions >= limits.maxActions) {
            result.problem = "the level did not end after " + actionsText(result.actions);
            return result;
        }
        // Comparing pointers also catches the case where another level has taken this one's place.
        if (levelOnStage(harness) != level) {
            result.problem = "the level left the stage before it was won";
            return result;
        }
        if (timeHasRunOut(*level)) {
            result.problem = ranOut();
            return result;
        }
        std::string problem;
        if (!playOneAction(harness, *level, limits, problem)) {
            // An action often fails because the clock stopped the level while it waited. The time
            // is then given as the cause instead of the solver's own message.
            result.problem = timeHasRunOut(*level)
                                 ? ranOut()
                                 : "after " + actionsText(result.actions) + ": " + problem;
            return result;
        }
        // Only successful actions are counted, so a failure's "after 3 actions" means that the
        // fourth one failed.
        ++result.actions;
    }
    result.won = level->getIsFinished();
    return result;
}

namespace {

using SolverMaker = std::unique_ptr<LevelSolver> (*)();

// The table is built on the first call and kept. Its lambdas capture nothing, which lets them
// convert to the plain function pointers of `SolverMaker`. A new solver has to be entered here to
// be found by name.
const std::map<std::string, SolverMaker>& solvers() {
    static const std::map<std::string, SolverMaker> table = {
        {DoubleVindletSolver::kLevelName,
         []() -> std::unique_ptr<LevelSolver> { return std::make_unique<DoubleVindletSolver>(); }},
        {BossSumoSolver::kLevelName,
         []() -> std::unique_ptr<LevelSolver> { return std::make_unique<BossSumoSolver>(); }},
        {PortSolver::kLevelName,
         []() -> std::unique_ptr<LevelSolver> { return std::make_unique<PortSolver>(); }},
        {BossMechanicSolver::kLevelName,
         []() -> std::unique_ptr<LevelSolver> { return std::make_unique<BossMechanicSolver>(); }},
        {BossNinjaSolver::kLevelName,
         []() -> std::unique_ptr<LevelSolver> { return std::make_unique<BossNinjaSolver>(); }},
        {SpaceJellySolver::kLevelName,
         []() -> std::unique_ptr<LevelSolver> { return std::make_unique<SpaceJellySolver>(); }},
        {CandyShopSolver::kLevelName,
         []() -> std::unique_ptr<LevelSolver> { return std::make_unique<CandyShopSolver>(); }},
        {SurfTheFrogSolver::kLevelName,
         []() -> std::unique_ptr<LevelSolver> { return std::make_unique<SurfTheFrogSolver>(); }},
        {BossHockeySolver::kLevelName,
         []() -> std::unique_ptr<LevelSolver> { return std::make_unique<BossHockeySolver>(); }},
        {BossBambooSolver::kLevelName,
         []() -> std::unique_ptr<LevelSolver> { return std::make_unique<BossBambooSolver>(); }},
        {JumpsLilySolver::kLevelName,
         []() -> std::unique_ptr<LevelSolver> { return std::make_unique<JumpsLilySolver>(); }},
        {PaintTheFrogSolver::kLevelName,
         []() -> std::unique_ptr<LevelSolver> { return std::make_unique<PaintTheFrogSolver>(); }},
        {SlideTheFrogSolver::kLevelName,
         []() -> std::unique_ptr<LevelSolver> { return std::make_unique<SlideTheFrogSolver>(); }},
        {ToysShopSolver::kLevelName,
         []() -> std::unique_ptr<LevelSolver> { return std::make_unique<ToysShopSolver>(); }},
        {UnderWaterSolver::kLevelName,
         []() -> std::unique_ptr<LevelSolver> { return std::make_unique<UnderWaterSolver>(); }},
    };
    return table;
}

}  // namespace

std::unique_ptr<LevelSolver> solverForLevel(const std::string& levelName) {
    const auto found = solvers().find(levelName);
    // An unknown name gives null; otherwise each call makes a new solver, owned by the caller.
    return found == solvers().end() ? nullptr : found->second();
}

std::vector<std::string> levelsWithSolvers() {
    std::vector<std::string> names;
    // The map is ordered by key, so the names come out sorted.
    for (const auto& [name, maker] : solvers()) {
        names.push_back(name);
    }
    return names;
}

bool timeHasRunOut(const LevelScreen& level) {
    // The popup is tested before the mode, so it counts as time run out in kids mode as well.
    if (level.getGoOnPopup() != nullptr) {
        return true;
    }
    // In kids mode the bar counts finished grids and never runs: the time cannot run out.
    if (GameContext::shared()->getKidsMode()) {
        return false;
    }
    const TimeProgressBar* bar = level.getTimerBar();
    // A stopped bar alone proves nothing: it may not have started, or may be paused with time
    // left. The level must be under way and the position down to 0, so a bar halted at 0.4 is not
    // out of time.
    return level.getIsStrated() && bar != nullptr && !bar->getIsRunning() &&
           bar->getCurrentTimePosition() <= 0.0f;
}

// Looks at the level's direct children only, so a grid nested deeper, such as one on the
// background, is not found.
LL::GridNode* gridOnLevel(const LevelScreen& level) {
    for (const auto& child : level.getChildren()) {
        if (auto* grid = dynamic_cast<LL::GridNode*>(child.get())) {
            return grid;
        }
    }
    return nullptr;
}

LevelScreen* levelOnStage(eng::testing::Harness& harness) {
    eng::Scene* scene = harness.runningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (const auto& child : scene->getChildren()) {
        if (auto* level = dynamic_cast<LevelScreen*>(child.get())) {
            return level;
        }
    }
    return nullptr;
}

// Tests `done` before the first frame, so a condition that already holds costs no time, and once
// more after the last. On success it is called twice for the same frame, so a predicate that
// stores what it found must be fit to run again.
bool stepUntil(eng::testing::Harness& harness, const std::function<bool()>& done, double seconds) {
    // Adding 0.5 rounds to the nearest whole frame, since the cast alone would cut 5.9999 down to
    // 5.
    const auto frames = static_cast<long>(seconds / eng::testing::Harness::kFrameSeconds + 0.5);
    for (long frame = 0; frame < frames && !done(); ++frame) {
        harness.step();
    }
    return done();
}

// Walks up the parents from `node` itself, so a node counts as inside itself; a null node is
// inside nothing.
bool isInside(const eng::Node* node, const eng::Node* ancestor) {
    for (const eng::Node* at = node; at != nullptr; at = at->getParent()) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace Bolo
