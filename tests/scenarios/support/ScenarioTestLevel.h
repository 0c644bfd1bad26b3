#pragma once

#include <functional>
#include <vector>

#include "levels/LevelScreen.h"

namespace scenario {

// A level whose play is a tap anywhere: every tap is a valid action that finishes one grid,
// and the last grid wins the level half a second later. It remembers the slots it was loaded
// for and whether it was on stage then.
class ScenarioTestLevel : public Bolo::LevelScreen {
public:
    static constexpr float kFinishDelay = 0.5f;

    static ScenarioTestLevel* create();
    // Makes every level of the catalogue a test level in the game context's factory; each new
    // one goes to `made` before it is loaded.
    static void standInForEveryLevel(std::function<void(ScenarioTestLevel*)> made = {});

    void load(int levelNumber) override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;

    // Grids to play; when unset before `load`, the slot's grid count (bosses: hit count).
    int gridCount = -1;
    int taps = 0;
    std::vector<int> loadedSlots;
    bool loadedOnStage = false;
};

}  // namespace scenario
