// Entering the under-water level and one frame of it, on the game's generated resources with
// the null renderer.
#include <benchmark/benchmark.h>

#include "bench/support/LaunchGame.h"
#include "bench/support/LevelStage.h"
#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/media/Animation.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"
#include "levels/CandySprite.h"
#include "levels/LevelUnderWater.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"

namespace {

// The fullest grids: group 3 fills most of the 7 x 4 cells.
constexpr int kFullGridGroup = 3;

int slotWithOneGridOf(int group) {
    return bench::slotWithGrids("UnderWater", [group](const eng::ValueVector& grids) {
        return grids.size() == 1 && grids.front().asInt() == group;
    });
}

// Tile-map parse, HUD, frog, trail and the grid build of a full grid, the sprite sheets already
// loaded by an earlier visit; the frame that enters the level is included.
void BM_EnterUnderWaterLevel(benchmark::State& state) {
    auto harness = bench::launchGame(7);
    const int slot = slotWithOneGridOf(kFullGridGroup);
    if (!harness || slot < 0) {
        state.SkipWithError("the game or an under-water slot with a full grid is missing");
        return;
    }
    bench::enterLevel<Bolo::LevelUnderWater>(*harness, slot);
    bench::leaveLevel(*harness);
    int candies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LL::ResourceManager::shared()->cleanCache();
        state.ResumeTiming();
        Bolo::LevelUnderWater* level = bench::enterLevel<Bolo::LevelUnderWater>(*harness, slot);
        state.PauseTiming();
        candies = level->getCandiesLeft();
        bench::leaveLevel(*harness);
        state.ResumeTiming();
    }
    state.counters["candies"] = static_cast<double>(candies);
}
BENCHMARK(BM_EnterUnderWaterLevel)->Unit(benchmark::kMillisecond);

// One frame of a full grid in a long swipe: every candy floats with its bubble bursting, the
// frog swims and the swipe's air bubbles rise.
void BM_UnderWaterFrameAllAnimating(benchmark::State& state) {
    auto harness = bench::launchGame(7);
    const int slot = slotWithOneGridOf(kFullGridGroup);
    if (!harness || slot < 0) {
        state.SkipWithError("the game or an under-water slot with a full grid is missing");
        return;
    }
    Bolo::LevelUnderWater* level = bench::enterLevel<Bolo::LevelUnderWater>(*harness, slot);
    harness->advance(0.5);
    LL::GridNode* grid = level->getGrid();
    eng::Animation* splash = LL::ResourceManager::shared()->animationWithPattern(
        "under_water_splah_%.4i.png", 1.0f / 30.0f, 1, -1);
    if (grid == nullptr || splash == nullptr) {
        state.SkipWithError("no grid or no bubble pictures on the level");
        return;
    }
    for (eng::Node* node : grid->getChildren().snapshot()) {
        if (auto* candy = dynamic_cast<Bolo::CandySprite*>(node)) {
            candy->getBubbleSprite()->runAction(
                eng::RepeatForever::create(eng::Animate::create(splash)));
        }
    }
    harness->step();
    // A swipe that never ends: one move, so one new air bubble, per frame; they live 3 s.
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 1000.0f ? 0.0f : x + 5.0f;
        level->createBubble(eng::Vec2(x, 50.0f));
        harness->step();
    }
    state.counters["candies"] = static_cast<double>(level->getCandiesLeft());
}
BENCHMARK(BM_UnderWaterFrameAllAnimating)->Unit(benchmark::kMicrosecond);

}  // namespace
