#pragma once

#include "autoplay/LevelSolver.h"
#include "engine/base/Math.h"

namespace Bolo {

class LevelJumpsLily;

// The lily-jump level: it taps the half of the screen on which the next leaf lies, leaf after
// leaf, each time the frog has landed.
class JumpsLilySolver : public LevelSolver {
public:
    static constexpr const char* kLevelName = "JumpsLily";

    std::string levelName() const override { return kLevelName; }
    bool playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                       const SolveLimits& limits, std::string& problem) override;

    // Where a tap lands the frog on the next leaf; false when there is no next leaf.
    static bool tapForNextLeaf(const LevelJumpsLily& level, eng::Vec2& at);
};

}  // namespace Bolo
