#pragma once

#include <vector>

#include "levels/LevelScreen.h"

namespace scenario {

// A level that remembers the slots it was loaded for and whether it was on stage then.
class ScenarioTestLevel : public Bolo::LevelScreen {
public:
    static ScenarioTestLevel* create();

    void load(int levelNumber) override;

    std::vector<int> loadedSlots;
    bool loadedOnStage = false;
};

}  // namespace scenario
