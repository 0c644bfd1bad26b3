/*
 * Builds the idle loop and returns it untagged and not yet running, so the caller runs it on the
 * frog's sprite.
 */
#include "levels/FrogIdle.h"

#include <cstdlib>

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "levels/SlotGrids.h"

namespace Bolo {

eng::Action* frogIdleLoop(eng::Animation* animation, bool& firstFrogAnimated) {
    // A later frog that draws 8 and a fraction of 0.5 waits 9.5 s, in each round, since the delay
    // is drawn only here.
    double delay = firstFrogAnimated ? static_cast<double>(lrand48() % 9) + 1.0
                                     : static_cast<double>(lrand48() % 5) + 5.0;
    delay += static_cast<double>(lrand48()) / 2147483647.0;
    firstFrogAnimated = true;
    return eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(static_cast<float>(delay)),
        eng::CallFunc::create([] { playRandomRibbit(); }), eng::Animate::create(animation)));
}

}  // namespace Bolo
