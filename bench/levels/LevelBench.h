#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/Value.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"

namespace bench {

// The first slot of the run that plays `levelName` and whose item satisfies `matches` (any
// when unset); -1 when there is none.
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

// Builds the level for `slot` and puts it on stage without a fade; the next frame enters it
// (grid levels show their first grid then).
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

// Times entering the level of `slot` again and again, the sprite sheets loaded by a first visit
// and the animations and tile maps built afresh each time; `inspect` sees each entered level
// outside the timing.
template <class Level>
void timeEntries(benchmark::State& state, eng::testing::Harness& harness, int slot,
                 const std::function<void(Level&)>& inspect = {}) {
    enterLevel<Level>(harness, slot);
    leaveLevel(harness);
    for (auto _ : state) {
        state.PauseTiming();
        LL::ResourceManager::shared()->cleanCache();
        state.ResumeTiming();
        Level* level = enterLevel<Level>(harness, slot);
        state.PauseTiming();
        if (inspect) {
            inspect(*level);
        }
        leaveLevel(harness);
        state.ResumeTiming();
    }
}

}  // namespace bench
