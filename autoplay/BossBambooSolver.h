#pragma once

#include <optional>
#include <string>

#include "autoplay/LevelSolver.h"
#include "engine/base/Math.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace Bolo {

// The bamboo boss: waits for the candy to appear on a stalk, reads the arrow sign on that
// stalk and flicks a finger that way, then checks that the boss counter went down.
class BossBambooSolver : public LevelSolver {
public:
    static constexpr const char* kLevelName = "BossBamboo";
    static constexpr const char* kCandyFrame = "bamboo_level_candy.png";
    // How far and how fast a flick goes: well past the tap tolerance, well under the swipe
    // threshold.
    static constexpr float kFlickPoints = 150.0f;
    static constexpr double kFlickSeconds = 0.1;
    // From the flick to the candy being swallowed, with a frame to spare.
    static constexpr double kSwallowSeconds = 0.2;

    std::string levelName() const override { return kLevelName; }
    bool playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                       const SolveLimits& limits, std::string& problem) override;

    // The candy, when it shows on the level.
    static eng::Sprite* shownCandy(eng::testing::Harness& harness, const LevelScreen& level);
    // The unit direction of the arrow sign nearest the candy (on the stalk that carries it).
    static std::optional<eng::Vec2> arrowUnderCandy(eng::testing::Harness& harness,
                                                    const LevelScreen& level);
    // A quick flick from the level's middle towards `direction`.
    static void flick(eng::testing::Harness& harness, const eng::Vec2& direction);
};

}  // namespace Bolo
