#include "autoplay/LevelSolver.h"

#include "autoplay/BossSumoSolver.h"
#include "autoplay/DoubleVindletSolver.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"
#include "levels/LevelScreen.h"

namespace Bolo {

SolveResult LevelSolver::solve(eng::testing::Harness& harness, const SolveLimits& limits) {
    SolveResult result;
    Bolo::LevelScreen* level = levelOnStage(harness);
    if (level == nullptr) {
        result.problem = "no level is on stage";
        return result;
    }
    while (!level->getIsFinished()) {
        if (result.actions >= limits.maxActions) {
            result.problem =
                "the level did not end after " + std::to_string(result.actions) + " actions";
            return result;
        }
        if (levelOnStage(harness) != level) {
            result.problem = "the level left the stage before it was won";
            return result;
        }
        std::string problem;
        if (!playOneAction(harness, *level, limits, problem)) {
            result.problem = "after " + std::to_string(result.actions) + " actions: " + problem;
            return result;
        }
        ++result.actions;
    }
    result.won = true;
    return result;
}

std::unique_ptr<LevelSolver> solverForLevel(const std::string& levelName) {
    if (levelName == DoubleVindletSolver::kLevelName) {
        return std::make_unique<DoubleVindletSolver>();
    }
    if (levelName == BossSumoSolver::kLevelName) {
        return std::make_unique<BossSumoSolver>();
    }
    return nullptr;
}

Bolo::LevelScreen* levelOnStage(eng::testing::Harness& harness) {
    eng::Scene* scene = harness.runningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (const auto& child : scene->getChildren()) {
        if (auto* level = dynamic_cast<Bolo::LevelScreen*>(child.get())) {
            return level;
        }
    }
    return nullptr;
}

bool stepUntil(eng::testing::Harness& harness, const std::function<bool()>& done, double seconds) {
    const auto frames = static_cast<long>(seconds / eng::testing::Harness::kFrameSeconds + 0.5);
    for (long frame = 0; frame < frames && !done(); ++frame) {
        harness.step();
    }
    return done();
}

}  // namespace Bolo
