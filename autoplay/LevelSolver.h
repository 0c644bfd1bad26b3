#pragma once

#include <functional>
#include <memory>
#include <string>

namespace eng::testing {
class Harness;
}  // namespace eng::testing

namespace Bolo {
class LevelScreen;
}  // namespace Bolo

namespace Bolo {

struct SolveLimits {
    // Valid actions before the solver gives up on a level that does not end.
    int maxActions = 500;
    // Seconds to wait for the level to offer its next action.
    double maxWaitSeconds = 15.0;
};

struct SolveResult {
    bool won = false;
    int actions = 0;
    // Why the level was not won, for the caller's failure message.
    std::string problem;

    explicit operator bool() const { return won; }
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

    // Plays from the current state until the level on stage has finished.
    SolveResult solve(eng::testing::Harness& harness, const SolveLimits& limits = {});

    // Waits until the level offers a valid action and performs exactly one, then lets the
    // level take it in. False, with `problem` set, when there is none within the wait.
    virtual bool playOneAction(eng::testing::Harness& harness, Bolo::LevelScreen& level,
                               const SolveLimits& limits, std::string& problem) = 0;
};

// The solver of the level of that factory name, or null for a level that has none yet.
std::unique_ptr<LevelSolver> solverForLevel(const std::string& levelName);

// The level screen of the running scene, or null.
Bolo::LevelScreen* levelOnStage(eng::testing::Harness& harness);

// Steps frames until `done` holds or `seconds` have passed; answers `done()` at the end.
bool stepUntil(eng::testing::Harness& harness, const std::function<bool()>& done, double seconds);

}  // namespace Bolo
