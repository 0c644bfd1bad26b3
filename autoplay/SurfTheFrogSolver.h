#pragma once

#include <vector>

#include "autoplay/LevelSolver.h"

namespace Bolo {

class SurfGridSprite;

// The surf level: one swipe per action, always one cell towards the toy nearest the frog
// (across first, then up or down), each swipe made once the frog has landed and the toys have
// popped in, and checked against the cell the frog then rides to.
class SurfTheFrogSolver : public LevelSolver {
public:
    static constexpr const char* kLevelName = "SurfTheFrog";
    // How far a swipe runs, in points, and how long.
    static constexpr float kSwipeLength = 40.0f;
    static constexpr double kSwipeSeconds = 0.1;

    std::string levelName() const override { return kLevelName; }
    bool playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                       const SolveLimits& limits, std::string& problem) override;

    static SurfGridSprite* frog(eng::testing::Harness& harness, const LevelScreen& level);
    // The toys still on the field.
    static std::vector<SurfGridSprite*> toys(eng::testing::Harness& harness,
                                             const LevelScreen& level);
    // The frog has landed (its blink shows again) and every toy has popped in.
    static bool isSettled(eng::testing::Harness& harness, const LevelScreen& level);
    // Swipes from the frog's centre one cell's way: left, down, up or right.
    static void swipe(eng::testing::Harness& harness, const SurfGridSprite& frog, int rowStep,
                      int columnStep);
};

}  // namespace Bolo
