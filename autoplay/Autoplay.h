#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace eng {
class Node;
class Scene;
namespace testing {
class Harness;
}  // namespace testing
}  // namespace eng

namespace Bolo {

class LevelScreen;
struct ScreenWay;

struct AutoplayOptions {
    int runs = 1;
    // Draws the slot at which each run ends.
    long seed = 0;
    // A screen or popup that shows this long (simulated) without the driver getting on ends
    // the autoplay as stuck.
    double stuckSeconds = 60.0;
    // Seconds to wait on the simulated clock for an energy unit: one unit's interval, and room.
    double energyWaitSeconds = 100.0;
};

// The run's last slot (from 1, between 1 and 12) for each of `runs` runs, drawn from `seed`
// with a generator of its own, so that the game's draws stay what the game's seed makes them.
std::vector<int> endSlotsForRuns(long seed, int runs);

// Plays whole runs the way a player would, through the real screens with real taps and time
// steps: from the main screen into the run, every level by its solver until the run's drawn
// last slot, where the solver stops after one action so that the time runs out, then through
// the extra-time offer and the score screen back home. It writes one line per level and one
// per run to `out`.
class Autoplay {
public:
    Autoplay(eng::testing::Harness& harness, std::ostream& out, const AutoplayOptions& options);
    ~Autoplay();

    // True once every run has come home; false, with `problem()`, when a level's solver could
    // not win it, the energy did not come back, or a screen or popup showed too long.
    bool play();

    const std::string& problem() const { return problem_; }
    int runsDone() const { return runsDone_; }
    // Simulated seconds that `play` took.
    double simulatedSeconds() const { return simulatedSeconds_; }

private:
    double now() const;
    bool playLevel(LevelScreen& level);
    // Taps what `way` names on the screen or popup `shown`; false when the way failed.
    bool takeWay(const ScreenWay& way, eng::Node& shown);
    bool waitForEnergy();
    // Where the cards' tutorial hand on `shown` points, when one shows there.
    std::optional<eng::Vec2> tutorialHandPoint(eng::Node& shown) const;
    // Counts a run as done when it comes home after its score.
    void noteScreen(const ScreenWay& way);
    std::string readScore() const;

    eng::testing::Harness& harness_;
    std::ostream& out_;
    AutoplayOptions options_;
    std::vector<int> endSlots_;
    std::string problem_;
    int runsDone_ = 0;
    double simulatedSeconds_ = 0.0;

    // What shows (the top popup, else the screen), since when, and the last tap on it.
    eng::RefPtr<eng::Node> shown_;
    double shownSince_ = 0.0;
    double lastTap_ = 0.0;
    bool tapped_ = false;
    // The last level played, kept so that a new level is never mistaken for it.
    eng::RefPtr<LevelScreen> playedLevel_;
    // The current run has reached its score screen; its score as the cup showed it.
    bool scoreShown_ = false;
    std::string score_;
};

}  // namespace Bolo
