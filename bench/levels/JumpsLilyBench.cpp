// Entering the lily-jump level and one frame of it, on the game's generated resources with
// the null renderer.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/LaunchGame.h"
#include "bench/support/LevelStage.h"
#include "engine/base/Director.h"
#include "levels/LevelJumpsLily.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"

namespace {

// The slot of the run that plays the level with the longest path; -1 when none does.
int slotWithTheLongestPath() {
    const eng::ValueVector& sequence = Bolo::GameContext::shared()->levelsSequence();
    int best = -1;
    std::size_t longest = 0;
    for (std::size_t slot = 0; slot < sequence.size(); ++slot) {
        const eng::ValueMap& item = sequence[slot].asValueMap();
        const eng::ValueVector grids = Bolo::GameContext::sequenceItemGrids(item);
        if (Bolo::GameContext::sequenceItemLevelName(item) != "JumpsLily" || grids.empty()) {
            continue;
        }
        const int first = grids.front().asInt();
        const std::size_t leaves = (first == 3 ? 7u : (first == 2 ? 5u : 4u)) * grids.size();
        if (leaves > longest) {
            longest = leaves;
            best = static_cast<int>(slot);
        }
    }
    return best;
}

// Path and decorations built, the sheets already loaded by an earlier visit; the frame that
// enters the level is included.
void BM_EnterLilyLevel(benchmark::State& state) {
    auto harness = bench::launchGame(7);
    const int slot = slotWithTheLongestPath();
    if (!harness || slot < 0) {
        state.SkipWithError("the game or a slot of the level is missing");
        return;
    }
    bench::enterLevel<Bolo::LevelJumpsLily>(*harness, slot);
    bench::leaveLevel(*harness);
    std::size_t leaves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LL::ResourceManager::shared()->cleanCache();
        state.ResumeTiming();
        auto* level = bench::enterLevel<Bolo::LevelJumpsLily>(*harness, slot);
        state.PauseTiming();
        leaves = level->getLilies().size();
        bench::leaveLevel(*harness);
        state.ResumeTiming();
    }
    state.counters["leaves"] = static_cast<double>(leaves);
}
BENCHMARK(BM_EnterLilyLevel)->Unit(benchmark::kMillisecond);

// The frame after a tap on the longest path: every node of it starts its step closer, the
// frog its jump. A fresh level comes in (untimed) when the path runs out.
void BM_LilyFrameAfterAHop(benchmark::State& state) {
    auto harness = bench::launchGame(7);
    const int slot = slotWithTheLongestPath();
    if (!harness || slot < 0) {
        state.SkipWithError("the game or a slot of the level is missing");
        return;
    }
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    Bolo::LevelJumpsLily* level = nullptr;
    std::size_t nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (level == nullptr ||
            static_cast<std::size_t>(level->getLilyIndex()) + 2 >= level->getLilies().size()) {
            bench::leaveLevel(*harness);
            // Time enough that the clock never runs out of the level under the benchmark.
            Bolo::GameContext::shared()->setProgressTime(999.0f);
            level = bench::enterLevel<Bolo::LevelJumpsLily>(*harness, slot);
            harness->advance(0.5);
        }
        while (!level->isReady()) {
            harness->step();
        }
        const auto next = static_cast<std::size_t>(level->getLilyIndex()) + 1;
        const bool left = level->getLilies()[next]->getIsLeft();
        harness->tap(eng::Vec2(window.width * (left ? 0.25f : 0.75f), window.height * 0.5f));
        nodes = level->getPath()->getChildrenCount();
        state.ResumeTiming();
        harness->step();
    }
    state.counters["path nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_LilyFrameAfterAHop)->Unit(benchmark::kMicrosecond);

}  // namespace
