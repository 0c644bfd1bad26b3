#pragma once

#include <string>
#include <vector>

#include "tests/common/TemporaryDirectory.h"

namespace Bolo {
class LevelScreen;
}  // namespace Bolo

namespace eng::testing {
class Harness;
}  // namespace eng::testing

namespace scenario {

// One slot of a run written for a test: a level and its grids (bosses: their hit count).
struct FixedSlot {
    std::string level;
    std::vector<int> grids;
    int actionsCount = 0;
};

// Makes the game play exactly these slots, in this order (the run's tail repeats as usual):
// the run file goes into `directory`, which is searched first, and the run is drawn again.
// Built levels keep their slots, so a test of a level does not depend on which levels the
// draw hands the shipped run's random slots to.
void playFixedRun(const test_common::TemporaryDirectory& directory,
                  const std::vector<FixedSlot>& slots);

// Checks what a won level of an ordinary slot leaves: the bar's remaining time (below
// `startTime`) stored as the progress time, the level number raised to `nextSlot`, and `delay`
// seconds after the win (not before) the loading screen on its way to the run screen.
void expectWinStoredAndRunGoesOn(eng::testing::Harness& harness, const Bolo::LevelScreen& level,
                                 float startTime, int nextSlot, double delay);

}  // namespace scenario
