#pragma once

#include "autoplay/LevelSolver.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace Bolo {

// The hockey boss: one shot per action, a swipe from the waiting puck to the right, aimed past
// the goalkeeper: high while it is in the lower half of the ice, low while it is in the upper
// half. Each shot waits for the puck to have scored or been saved.
class BossHockeySolver : public LevelSolver {
public:
    static constexpr const char* kLevelName = "BossHockey";
    static constexpr const char* kPuckFrame = "hockey_level_puck.png";
    // Where the shots aim at the goal line, as shares of the level's height.
    static constexpr float kHighAim = 0.92f;
    static constexpr float kLowAim = 0.08f;
    static constexpr float kSwipeLength = 120.0f;
    static constexpr double kSwipeSeconds = 0.1;

    std::string levelName() const override { return kLevelName; }
    bool playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                       const SolveLimits& limits, std::string& problem) override;

    // The puck waiting at the start point, grown to its full size, or null.
    static eng::Sprite* waitingPuck(eng::testing::Harness& harness, const LevelScreen& level);
    // The goalkeeper: the sprite that shows its picture, its idle loop or its blow.
    static eng::Sprite* goalkeeper(eng::testing::Harness& harness, const LevelScreen& level);
    static eng::Sprite* gate(eng::testing::Harness& harness, const LevelScreen& level);
    // Swipes from the puck towards the level point at the goal line's height `aimShare`.
    static void shoot(eng::testing::Harness& harness, const LevelScreen& level,
                      const eng::Sprite& puck, float aimShare);
};

}  // namespace Bolo
