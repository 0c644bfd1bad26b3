/*
 * Replaces real levels with one that a scenario wins by tapping. The factory creators build it and
 * hand it to the test's callback; loading then settles the number of grids, and the taps count up
 * to it.
 */
#include "ScenarioTestLevel.h"

#include "state/GameContext.h"

namespace scenario {

ScenarioTestLevel* ScenarioTestLevel::create() {
    return eng::createObject<ScenarioTestLevel>();
}

void ScenarioTestLevel::standInForEveryLevel(std::function<void(ScenarioTestLevel*)> made) {
    Bolo::GameContext* context = Bolo::GameContext::shared();
    for (const auto& [name, level] : context->levels()) {
        // Each creator keeps its own copy of `made`, because it can run after this call has
        // returned.
        context->getLevelFactory().addCreator(name, [made] {
            ScenarioTestLevel* created = create();
            if (created != nullptr && made) {
                made(created);
            }
            return created;
        });
    }
}

void ScenarioTestLevel::load(int levelNumber) {
    Bolo::LevelScreen::load(levelNumber);
    loadedSlots.push_back(levelNumber);
    loadedOnStage = isRunning();
    if (gridCount < 0) {
        Bolo::GameContext* context = Bolo::GameContext::shared();
        const eng::ValueMap item = context->levelSequenceItemAtNumber(levelNumber);
        gridCount = getIsBoss()
                        ? Bolo::GameContext::sequenceItemActionsCount(item)
                        : static_cast<int>(Bolo::GameContext::sequenceItemGrids(item).size());
    }
    setActionsCount(gridCount);
    createGridsCounterBar(gridCount);
}

bool ScenarioTestLevel::onTouchBegan(eng::Touch*, eng::Event*) {
    startLevel();
    // The bar gets the count before this tap: with three grids the taps pass 0, 1 and 2, and the
    // third wins.
    checkGridsCounterBar(taps);
    ++taps;
    if (taps == gridCount) {
        finishLevel(true, kFinishDelay);
    }
    return true;
}

}  // namespace scenario
