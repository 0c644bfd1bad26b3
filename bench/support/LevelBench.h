#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/LaunchGame.h"
#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"
#include "shell/ll/ResourceManager.h"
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

// The game launched and `Level` entered on the first slot that plays it on `groups`, for
// frame benchmarks; null, with the benchmark skipped, when either is missing.
template <class Level>
Level* launchIntoLevel(benchmark::State& state, std::unique_ptr<eng::testing::Harness>& harness,
                       const std::string& levelName, const std::vector<int>& groups) {
    harness = launchGame(7);
    const int slot = harness ? slotWithGrids(levelName, groups) : -1;
    if (slot < 0) {
        state.SkipWithError("the game or a slot of the level on these grids is missing");
        return nullptr;
    }
    return enterLevelNow<Level>(*harness, slot);
}

// Enters `Level` on its slot once per iteration, the frame that puts it on stage included,
// its animations and tile maps parsed anew each time (the sheets stay loaded from a first
// visit). The counter `what` reports `count` of the last level entered.
template <class Level>
void measureEntry(benchmark::State& state, const std::string& levelName,
                  const std::vector<int>& groups, const char* what,
                  const std::function<std::size_t(Level&)>& count) {
    std::unique_ptr<eng::testing::Harness> harness;
    if (launchIntoLevel<Level>(state, harness, levelName, groups) == nullptr) {
        return;
    }
    const int slot = slotWithGrids(levelName, groups);
    leaveLevel(*harness);
    std::size_t counted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LL::ResourceManager::shared()->cleanCache();
        state.ResumeTiming();
        Level* level = enterLevelNow<Level>(*harness, slot);
        state.PauseTiming();
        counted = count(*level);
        leaveLevel(*harness);
        state.ResumeTiming();
    }
    state.counters[what] = static_cast<double>(counted);
}

}  // namespace bench
