#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Node;
namespace testing {
class Harness;
}  // namespace testing
}  // namespace eng

namespace LL {
class GridNode;
}  // namespace LL

namespace Bolo {

class LevelScreen;

struct SolveLimits {
    // Valid actions before the solver gives up on a level that does not end.
    int maxActions = 500;
    // Seconds to wait for the level to offer its next action.
    double maxWaitSeconds = 15.0;
};

struct SolveResult {
    bool won = false;
    int actions = 0;
    // Empty when the play went as asked; else what went wrong, for the caller's message.
    std::string problem;

    explicit operator bool() const { return problem.empty(); }
};

// Plays one kind of level to its win the way a player would: it reads the valid actions from
// what the scene shows (node tags, positions, pictures) and performs them with real touches
// and real time steps through the harness. It stops when the level has finished (the result
// is written); the next screen follows after the level's own delay.
class LevelSolver {
public:
    virtual ~LevelSolver() = default;

    // The factory name of the level it plays.
    virtual std::string levelName() const = 0;

    // Plays from the current state until the level on stage has finished. It fails when the
    // level's time runs out first.
    SolveResult solve(eng::testing::Harness& harness, const SolveLimits& limits = {});
    // Makes only the next `count` valid actions (fewer when the level is won before), so that
    // the level's clock starts and then runs on without a player.
    SolveResult playActions(eng::testing::Harness& harness, int count,
                            const SolveLimits& limits = {});

    // Waits until the level offers a valid action and performs exactly one, then lets the
    // level take it in. False, with `problem` set, when there is none within the wait.
    virtual bool playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                               const SolveLimits& limits, std::string& problem) = 0;

private:
    // Plays until the level is won or, when `count` is not negative, `count` actions are made.
    SolveResult play(eng::testing::Harness& harness, int count, const SolveLimits& limits);
};

// The solver of the level of that factory name, or null for a level that has none yet.
std::unique_ptr<LevelSolver> solverForLevel(const std::string& levelName);
// The factory names of the levels that have a solver, in alphabetical order.
std::vector<std::string> levelsWithSolvers();

// The level's time has run out: its bar stopped at zero, or the extra-time offer shows.
bool timeHasRunOut(const LevelScreen& level);

// The level screen of the running scene, or null.
LevelScreen* levelOnStage(eng::testing::Harness& harness);

// The first grid node among the level's own children (not the row of grid boxes under the
// time bar), or null.
LL::GridNode* gridOnLevel(const LevelScreen& level);

// Whether `node` is `ancestor` or lies somewhere below it.
bool isInside(const eng::Node* node, const eng::Node* ancestor);

// Steps frames until `done` holds or `seconds` have passed; answers `done()` at the end.
bool stepUntil(eng::testing::Harness& harness, const std::function<bool()>& done, double seconds);

}  // namespace Bolo
