#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/Value.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"
#include "state/GameContext.h"

namespace bench {

// The first slot of the run sequence that plays `levelName` and satisfies `matches` (any
// such slot when unset); -1 when there is none.
inline int firstSlotPlaying(const std::string& levelName,
                            const std::function<bool(const eng::ValueMap&)>& matches = {}) {
    const eng::ValueVector& sequence = Bolo::GameContext::shared()->levelsSequence();
    for (std::size_t slot = 0; slot < sequence.size(); ++slot) {
        const eng::ValueMap& item = sequence[slot].asValueMap();
        if (Bolo::GameContext::sequenceItemLevelName(item) == levelName &&
            (!matches || matches(item))) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

// Builds the level of class T for `slot` and puts it on stage without a fade; the frame that
// enters it is stepped.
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
