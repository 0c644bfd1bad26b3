#pragma once

#include <functional>
#include <string>

#include "engine/base/Value.h"

namespace eng::testing {
class Harness;
}  // namespace eng::testing

namespace Bolo {
class LevelScreen;
}  // namespace Bolo

namespace Bolo {

// The first slot of the current run whose item plays `levelName` and satisfies `matches`
// (any item when unset); -1 when there is none. The run is the one resolved at start-up, in
// which built levels stand in for those not built yet.
int slotPlaying(const std::string& levelName,
                const std::function<bool(const eng::ValueMap& item)>& matches = {});

// Makes `slot` the current level and goes in as the run does: the loading screen's level
// branch (in kids mode its kids-mode one) through a fade. Answers the level once it is on stage and
// its entrance is over; null when none arrived.
Bolo::LevelScreen* enterLevelAtSlot(eng::testing::Harness& harness, int slot);

}  // namespace Bolo
