#pragma once

#include <functional>
#include <string>

#include "engine/base/Value.h"

namespace eng::testing {
class Harness;
}  // namespace eng::testing

namespace Bolo {

class LevelScreen;

// The loading screen's own pause and two fades, with room to spare.
inline constexpr double kLevelEntrySeconds = 5.0;

// The first slot of the current run whose item plays `levelName` and satisfies `matches`
// (any item when unset); -1 when there is none. The run is the one resolved at start-up.
int slotPlaying(const std::string& levelName,
                const std::function<bool(const eng::ValueMap& item)>& matches = {});

// Makes `slot` the current level and goes in as the run does: the loading screen's level
// branch (in kids mode its kids-mode one) through a fade. Answers the level once it is on stage and
// its entrance is over; null when none arrived.
LevelScreen* enterLevelAtSlot(eng::testing::Harness& harness, int slot);

// Steps frames until a level is on stage and no transition runs, for at most `seconds`.
// Answers the level, or null when none arrived.
LevelScreen* waitForLevelOnStage(eng::testing::Harness& harness, double seconds);

// The factory name of the level that the run's current slot plays (the kids-mode run's in
// kids mode): the level a won level's solver has been playing until it raises the slot.
std::string currentSlotLevelName();

}  // namespace Bolo
