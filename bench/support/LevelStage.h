#pragma once

#include <functional>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/Value.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"
#include "state/GameContext.h"

namespace bench {

// The first slot of the current run whose item `matches`; -1 when there is none.
inline int firstSlotWhere(const std::function<bool(const eng::ValueMap& item)>& matches) {
    const eng::ValueVector& sequence = Bolo::GameContext::shared()->levelsSequence();
    for (std::size_t slot = 0; slot < sequence.size(); ++slot) {
        if (matches(sequence[slot].asValueMap())) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

// The first slot of the current run that plays `levelName` starting on a grid of `group`:
// entering a level shows its first grid only. -1 when there is none.
inline int firstSlotStartingOn(const std::string& levelName, int group) {
    return firstSlotWhere([&levelName, group](const eng::ValueMap& item) {
        const eng::ValueVector grids = Bolo::GameContext::sequenceItemGrids(item);
        return Bolo::GameContext::sequenceItemLevelName(item) == levelName && !grids.empty() &&
               grids.front().asInt() == group;
    });
}

// Builds a level of class `Level` for `slot` and puts it on stage without a fade; the next
// frame enters it and shows its first grid.
template <class Level>
Level* enterLevel(eng::testing::Harness& harness, int slot) {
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
