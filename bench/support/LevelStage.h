#pragma once

#include <functional>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/Value.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"
#include "state/GameContext.h"

namespace bench {

// The first slot of the run that plays `levelName` with grids `matches` accepts; -1 if none.
inline int slotWithGrids(const std::string& levelName,
                         const std::function<bool(const eng::ValueVector&)>& matches) {
    const eng::ValueVector& sequence = Bolo::GameContext::shared()->levelsSequence();
    for (std::size_t slot = 0; slot < sequence.size(); ++slot) {
        const eng::ValueMap& item = sequence[slot].asValueMap();
        if (Bolo::GameContext::sequenceItemLevelName(item) == levelName &&
            matches(Bolo::GameContext::sequenceItemGrids(item))) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

// Builds a level of class T for `slot` and puts it on stage without a fade; the next frame
// enters it and shows its first grid.
template <class T>
T* enterLevel(eng::testing::Harness& harness, int slot) {
    T* level = T::create();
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
