#pragma once

#include <string>

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"
#include "state/GameContext.h"

namespace bench {

// The first slot of the run that plays `levelName` and whose first grid is of `group`; -1
// when the run has none.
inline int slotStartingWithGroup(const std::string& levelName, int group) {
    const eng::ValueVector& sequence = Bolo::GameContext::shared()->levelsSequence();
    for (std::size_t slot = 0; slot < sequence.size(); ++slot) {
        const eng::ValueMap& item = sequence[slot].asValueMap();
        const eng::ValueVector grids = Bolo::GameContext::sequenceItemGrids(item);
        if (Bolo::GameContext::sequenceItemLevelName(item) == levelName && !grids.empty() &&
            grids.front().asInt() == group) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

// Builds the level for `slot` and puts it on stage without a fade; the next frame enters it
// and shows its first grid.
template <class Level>
Level* enterLevelDirectly(eng::testing::Harness& harness, int slot) {
    Level* level = Level::create();
    level->load(slot);
    harness.director().replaceScene(level->scene());
    harness.step();
    return level;
}

inline void leaveForEmptyScene(eng::testing::Harness& harness) {
    harness.director().replaceScene(eng::Scene::create());
    harness.step();
}

}  // namespace bench
