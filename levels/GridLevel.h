#pragma once

#include "engine/base/Value.h"

namespace eng {
class Action;
class Animation;
}  // namespace eng

namespace Bolo {

class LevelScreen;

// What the levels that play a slot's grids from a tile map share.

// Reads the level's grid file (a file with a layer out of any group is refused with a
// warning, so that no grid is drawn from it), answers the group ids of the slot's grids and
// builds one grid box for each of them.
eng::ValueVector loadSlotGrids(LevelScreen& level, int levelNumber, const char* tmxFileName);

// A frog's endless idle loop: it keeps still, croaks and plays its animation once. The
// level's first frog keeps still for 5 to 10 s, every later one for 1 to 10 s;
// `firstFrogAnimated` tells them apart and is set.
eng::Action* frogIdleLoop(eng::Animation* animation, bool& firstFrogAnimated);

}  // namespace Bolo
