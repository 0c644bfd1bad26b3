#pragma once

#include <optional>

#include "autoplay/LevelSolver.h"

namespace eng {
class Node;
}  // namespace eng

namespace Bolo {

// The sumo boss: one tap on the sumo per action, a player's pace apart, each checked against
// the boss counter under the time bar.
class BossSumoSolver : public LevelSolver {
public:
    static constexpr const char* kLevelName = "BossSumo";
    static constexpr const char* kSumoFrame = "boss_1_level_boss.png";
    static constexpr const char* kCounterFrame = "timer_boss_progress_bg.png";
    // Time between two taps.
    static constexpr double kTapSeconds = 0.1;

    std::string levelName() const override { return kLevelName; }
    bool playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                       const SolveLimits& limits, std::string& problem) override;

    // The node that carries the sumo picture: the area a hit must land in.
    static eng::Node* sumoHolder(eng::testing::Harness& harness, const LevelScreen& level);
    // The number the boss counter shows, when it shows one.
    static std::optional<int> counterValue(eng::testing::Harness& harness);
};

}  // namespace Bolo
