#pragma once

#include "autoplay/LevelSolver.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace Bolo {

// The ninja boss: one tap on the frog per action, as soon as it has nearly grown on its pole;
// after the last pole the frog's drop to the ground is waited for.
class BossNinjaSolver : public LevelSolver {
public:
    static constexpr const char* kLevelName = "BossNinja";
    static constexpr const char* kFrogFrame = "ninja_level_ninja_frog.png";
    static constexpr const char* kPoleFramePrefix = "bamboo_broken_";

    std::string levelName() const override { return kLevelName; }
    bool playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                       const SolveLimits& limits, std::string& problem) override;

    // The frog perched on a pole of the level (not a copy hopping ahead), or null.
    static eng::Sprite* perchedFrog(eng::testing::Harness& harness, const LevelScreen& level);
};

}  // namespace Bolo
