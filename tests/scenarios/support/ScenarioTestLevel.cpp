#include "ScenarioTestLevel.h"

namespace scenario {

ScenarioTestLevel* ScenarioTestLevel::create() {
    return eng::createObject<ScenarioTestLevel>();
}

void ScenarioTestLevel::load(int levelNumber) {
    Bolo::LevelScreen::load(levelNumber);
    loadedSlots.push_back(levelNumber);
    loadedOnStage = isRunning();
}

}  // namespace scenario
