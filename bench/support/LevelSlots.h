#pragma once

#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"
#include "state/GameContext.h"

namespace bench {

// The first slot of the run that plays `levelName` on exactly these grid groups, or -1.
inline int slotWithGrids(const std::string& levelName, const std::vector<int>& groups) {
    const eng::ValueVector& sequence = Bolo::GameContext::shared()->levelsSequence();
    for (std::size_t slot = 0; slot < sequence.size(); ++slot) {
        const eng::ValueMap& item = sequence[slot].asValueMap();
        std::vector<int> grids;
        for (const eng::Value& grid : Bolo::GameContext::sequenceItemGrids(item)) {
            grids.push_back(grid.asInt());
        }
        if (Bolo::GameContext::sequenceItemLevelName(item) == levelName && grids == groups) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

// Builds the level for `slot` and puts it on stage without a fade; the frame that enters it
// (and shows its first grid) is included.
template <class Level>
Level* enterLevelNow(eng::testing::Harness& harness, int slot) {
    Level* level = Level::create();
    level->load(slot);
    harness.director().replaceScene(level->scene());
    harness.step();
    return level;
}

inline void leaveLevel(eng::testing::Harness& harness) {
    harness.director().replaceScene(eng::Scene::create());
    harness.step();
}

}  // namespace bench
