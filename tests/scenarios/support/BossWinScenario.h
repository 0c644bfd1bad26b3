#pragma once

#include <string>

#include "ShellScenario.h"
#include "flow/SelectLevelScreen.h"

namespace scenario {

// A run screen reached by winning a boss with its solver: the prize boxes, their prizes and
// the cards' tutorial that follow.
class BossWinScenario : public ShellScenario {
protected:
    // Wins the first boss of the run sequence from the main screen; answers the run screen once
    // its entrance is over, or null.
    Bolo::SelectLevelScreen* winFirstBoss();
    // The run screen once it is on stage and no scene change runs; null when none came.
    Bolo::SelectLevelScreen* waitForRunScreen();
    // Taps the box and waits for its prize; answers whether one came.
    bool openBox(Bolo::SelectLevelScreen& run);
    // Taps the prize and waits until it has flown and the next box is offered.
    bool claimPrize(Bolo::SelectLevelScreen& run);
    // The analytics events whose name starts with `prefix`, in order.
    std::vector<std::string> eventsStartingWith(const std::string& prefix) const;
    int collectedCards() const;
};

}  // namespace scenario
