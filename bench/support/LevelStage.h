#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/LaunchGame.h"
#include "engine/base/Director.h"
#include "engine/base/Value.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"
#include "shell/ll/ResourceManager.h"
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

// The grid groups a slot of the run lists.
inline std::vector<int> slotGroups(const eng::ValueMap& item) {
    std::vector<int> groups;
    for (const eng::Value& grid : Bolo::GameContext::sequenceItemGrids(item)) {
        groups.push_back(grid.asInt());
    }
    return groups;
}

// The first slot that plays `levelName` on exactly these grid groups.
inline int slotWithGrids(const std::string& levelName, const std::vector<int>& groups) {
    return firstSlotPlaying(
        levelName, [&groups](const eng::ValueMap& item) { return slotGroups(item) == groups; });
}

// The first slot that plays `levelName` with grids `matches` accepts.
inline int slotWithGrids(const std::string& levelName,
                         const std::function<bool(const eng::ValueVector&)>& matches) {
    return firstSlotPlaying(levelName, [&matches](const eng::ValueMap& item) {
        return matches(Bolo::GameContext::sequenceItemGrids(item));
    });
}

// The first slot that plays `levelName` and whose first grid is of `group`.
inline int slotStartingWithGroup(const std::string& levelName, int group) {
    return firstSlotPlaying(levelName, [group](const eng::ValueMap& item) {
        const std::vector<int> groups = slotGroups(item);
        return !groups.empty() && groups.front() == group;
    });
}

// Builds the level of class T for `slot` and puts it on stage without a fade; the frame that
// enters it (grid levels show their first grid then) is stepped.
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

// Times entering the level of `slot` again and again, the sprite sheets loaded by a first
// visit and the animations and tile maps built afresh each time; `inspect` sees each entered
// level outside the timing.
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
    return enterLevel<Level>(*harness, slot);
}

// Times entering `Level` on its slot of `groups`; the counter `what` reports `count` of the
// last level entered.
template <class Level>
void measureEntry(benchmark::State& state, const std::string& levelName,
                  const std::vector<int>& groups, const char* what,
                  const std::function<std::size_t(Level&)>& count) {
    std::unique_ptr<eng::testing::Harness> harness;
    if (launchIntoLevel<Level>(state, harness, levelName, groups) == nullptr) {
        return;
    }
    leaveLevel(*harness);
    std::size_t counted = 0;
    timeEntries<Level>(state, *harness, slotWithGrids(levelName, groups),
                       [&counted, &count](Level& level) { counted = count(level); });
    state.counters[what] = static_cast<double>(counted);
}

// Leaves the entered level alone past the drop-in of its HUD, the game's late start-up work
// (3 s after launch) and the first two wobbles of the help button (from 5 s idle, with pauses
// of up to 4 s), which build what later wobbles run again: frames stepped after this cost
// what every later frame costs.
inline void settleLevel(eng::testing::Harness& harness) {
    harness.advance(10.0);
}

// Times one frame per iteration, with the heap allocations per frame beside the time.
inline void stepFrames(benchmark::State& state, eng::testing::Harness& harness) {
    const FrameAllocations allocations(state);
    for (auto _ : state) {
        harness.step();
    }
}

}  // namespace bench
