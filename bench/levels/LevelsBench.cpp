// Entering the double-tap level and one frame of it, on the game's generated resources with
// the null renderer: the game launched headless through the test driver, past the splash.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "bench/support/LaunchGame.h"
#include "bench/support/LevelStage.h"
#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"
#include "levels/LevelDoubleVindlet.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"

namespace {

// The hardest grids: group 3 fills most of the 8 x 6 cells.
constexpr int kFullGridGroup = 3;

// The first slot of the run that plays the double-tap level on one grid of `group`.
int slotWithOneGridOf(int group) {
    return bench::firstSlotPlaying("DoubleVindlet", [group](const eng::ValueMap& item) {
        const eng::ValueVector grids = Bolo::GameContext::sequenceItemGrids(item);
        return grids.size() == 1 && grids.front().asInt() == group;
    });
}

Bolo::LevelDoubleVindlet* enterLevel(eng::testing::Harness& harness, int slot) {
    return bench::enterLevel<Bolo::LevelDoubleVindlet>(harness, slot);
}

using bench::leaveLevel;

// Tile-map parse, HUD and grid build of a level with a full grid, the sprite sheets already
// loaded by an earlier visit; the frame that enters the level is included.
void BM_EnterDoubleTapLevel(benchmark::State& state) {
    auto harness = bench::launchGame(7);
    const int slot = slotWithOneGridOf(kFullGridGroup);
    if (!harness || slot < 0) {
        state.SkipWithError("the game or a slot with a full grid is missing");
        return;
    }
    enterLevel(*harness, slot);
    leaveLevel(*harness);
    std::size_t frogs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Animations and tile maps are parsed again; the sheets stay.
        LL::ResourceManager::shared()->cleanCache();
        state.ResumeTiming();
        Bolo::LevelDoubleVindlet* level = enterLevel(*harness, slot);
        state.PauseTiming();
        frogs = level->getGrid() != nullptr ? level->getGrid()->getChildrenCount() : 0;
        leaveLevel(*harness);
        state.ResumeTiming();
    }
    state.counters["frogs"] = static_cast<double>(frogs);
}
BENCHMARK(BM_EnterDoubleTapLevel)->Unit(benchmark::kMillisecond);

// One frame of the level with a full grid in which every frog plays its animation at once.
void BM_DoubleTapFrameAllFrogsAnimating(benchmark::State& state) {
    auto harness = bench::launchGame(7);
    const int slot = slotWithOneGridOf(kFullGridGroup);
    if (!harness || slot < 0) {
        state.SkipWithError("the game or a slot with a full grid is missing");
        return;
    }
    Bolo::LevelDoubleVindlet* level = enterLevel(*harness, slot);
    bench::settleLevel(*harness);
    LL::GridNode* grid = level->getGrid();
    if (grid == nullptr) {
        state.SkipWithError("no grid on the level");
        return;
    }
    static const char* const kPatterns[] = {"color_purple%.4i.png",    "color_pink%.4i.png",
                                            "color_yellow%.4i.png",    "color_orange%.4i.png",
                                            "color_green%.4i.png",     "color_blue%.4i.png",
                                            "color_turquoise%.4i.png", "color_red%.4i.png"};
    for (eng::Node* frog : grid->getChildren().snapshot()) {
        auto* sprite = dynamic_cast<eng::Sprite*>(frog->getChildren().front());
        const int colour = frog->getTag();
        if (sprite == nullptr || colour < 1 || colour > 8) {
            continue;
        }
        sprite->stopActionByTag(Bolo::LevelDoubleVindlet::kIdleActionTag);
        eng::Animation* animation = LL::ResourceManager::shared()->animationWithPattern(
            kPatterns[colour - 1], 0.03f, 1, -1);
        sprite->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
    }
    harness->step();
    bench::stepFrames(state, *harness);
    state.counters["frogs"] = static_cast<double>(grid->getChildrenCount());
}
BENCHMARK(BM_DoubleTapFrameAllFrogsAnimating)->Unit(benchmark::kMicrosecond);

}  // namespace
