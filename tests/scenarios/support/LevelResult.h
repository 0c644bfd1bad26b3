#pragma once

#include <string>

namespace eng::testing {
class Harness;
}  // namespace eng::testing

namespace Bolo {
class LevelScreen;
}  // namespace Bolo

namespace scenario {

// After a level played in `slot` is won: the time left on its bar lies between `low` and
// `high` and is the stored progress time, and the run has moved on to the next slot.
void expectWonResult(const Bolo::LevelScreen& level, int slot, float low, float high);

// Lets `notBefore` seconds pass, in which the level must not leave yet, then `by` seconds
// more and the scene change; answers the next screen the loading screen was asked for, or
// "" when none shows.
std::string nextScreenAfter(eng::testing::Harness& harness, double notBefore, double by);

}  // namespace scenario
