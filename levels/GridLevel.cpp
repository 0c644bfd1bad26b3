/*
 * Prepares a level's slot grids and gives its frogs their idle animation. The grid boxes are
 * counted from the level sequence, not from the tile map.
 */
#include "levels/GridLevel.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "levels/LevelScreen.h"
#include "state/GameContext.h"

namespace Bolo {

eng::ValueVector loadSlotGrids(LevelScreen& level, int levelNumber, const char* tmxFileName) {
    try {
        level.initGrids(tmxFileName);
    } catch (const std::out_of_range& error) {
        // A layer without its group: no grid of this file can be trusted.
        eng::logWarning("the grid file \"%s\" cannot be used: %s", tmxFileName, error.what());
    }
    GameContext* context = GameContext::shared();
    // Reached after a refused file too, so the counter bar is built either way.
    eng::ValueVector grids =
        GameContext::sequenceItemGrids(context->levelSequenceItemAtNumber(levelNumber));
    level.createGridsCounterBar(static_cast<int>(grids.size()));
    return grids;
}

// The delay is drawn once and repeats each round, while the croak is drawn anew, from 1 to 4. For
// a first frog, a remainder of 3 and a fraction of 0.5 give 8.5 s.
eng::Action* frogIdleLoop(eng::Animation* animation, bool& firstFrogAnimated) {
    double delay = firstFrogAnimated ? static_cast<double>(lrand48() % 9) + 1.0
                                     : static_cast<double>(lrand48() % 5) + 5.0;
    // The divisor is the largest value lrand48() returns, so this adds between 0 and 1 s.
    delay += static_cast<double>(lrand48()) / 2147483647.0;
    firstFrogAnimated = true;
    return eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(static_cast<float>(delay)), eng::CallFunc::create([] {
            char name[32];
            std::snprintf(name, sizeof name, "universal_ribbit_%i",
                          static_cast<int>(lrand48() % 4 + 1));
            GameContext::shared()->playSound(name, false);
        }),
        eng::Animate::create(animation)));
}

}  // namespace Bolo
