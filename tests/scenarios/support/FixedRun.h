#pragma once

#include <string>
#include <vector>

#include "tests/common/TemporaryDirectory.h"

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

}  // namespace scenario
