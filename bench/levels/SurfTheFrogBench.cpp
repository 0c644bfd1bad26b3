// Entering the surf level and one frame of it, on the game's generated resources with the null
// renderer: the game launched headless through the test driver, past the splash.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/LaunchGame.h"
#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"
#include "levels/LevelSurfTheFrog.h"
#include "levels/SurfGridSprite.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"

namespace {

// The slot of the run that plays the surf level with the most toys on its first grid.
int slotWithMostToys() {
    const eng::ValueVector& sequence = Bolo::GameContext::shared()->levelsSequence();
    int best = -1;
    int most = 0;
    for (std::size_t slot = 0; slot < sequence.size(); ++slot) {
        const eng::ValueMap& item = sequence[slot].asValueMap();
        const eng::ValueVector grids = Bolo::GameContext::sequenceItemGrids(item);
        if (Bolo::GameContext::sequenceItemLevelName(item) == "SurfTheFrog" && !grids.empty() &&
            grids.front().asInt() > most) {
            most = grids.front().asInt();
            best = static_cast<int>(slot);
        }
    }
    return best;
}

// Builds the level for `slot` and puts it on stage without a fade; the next frame enters it
// and scatters its first toys.
Bolo::LevelSurfTheFrog* enterLevel(eng::testing::Harness& harness, int slot) {
    Bolo::LevelSurfTheFrog* level = Bolo::LevelSurfTheFrog::create();
    level->load(slot);
    harness.director().replaceScene(level->scene());
    harness.step();
    return level;
}

void leaveLevel(eng::testing::Harness& harness) {
    harness.director().replaceScene(eng::Scene::create());
    harness.step();
}

// HUD, field, frog and toys of the slot with the most toys, the sprite sheets already loaded by
// an earlier visit; the frame that enters the level is included.
void BM_EnterSurfLevel(benchmark::State& state) {
    auto harness = bench::launchGame(7);
    const int slot = slotWithMostToys();
    if (!harness || slot < 0) {
        state.SkipWithError("the game or a slot of the surf level is missing");
        return;
    }
    enterLevel(*harness, slot);
    leaveLevel(*harness);
    int toys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Animations are built again; the sheets stay.
        LL::ResourceManager::shared()->cleanCache();
        state.ResumeTiming();
        Bolo::LevelSurfTheFrog* level = enterLevel(*harness, slot);
        state.PauseTiming();
        toys = level->toysLeft();
        leaveLevel(*harness);
        state.ResumeTiming();
    }
    state.counters["toys"] = toys;
}
BENCHMARK(BM_EnterSurfLevel)->Unit(benchmark::kMillisecond);

// One frame with the frog and every toy riding the waves, both water splashes looping and the
// frog blinking without its pause.
void BM_SurfFrameAllAnimating(benchmark::State& state) {
    auto harness = bench::launchGame(7);
    const int slot = slotWithMostToys();
    if (!harness || slot < 0) {
        state.SkipWithError("the game or a slot of the surf level is missing");
        return;
    }
    Bolo::LevelSurfTheFrog* level = enterLevel(*harness, slot);
    harness->advance(1.0);
    eng::Sprite* blink = level->getBlinkSprite();
    if (level->getGrid() == nullptr || blink == nullptr) {
        state.SkipWithError("no field on the level");
        return;
    }
    eng::Animation* blinking = LL::ResourceManager::shared()->animationWithPattern(
        "level_surf_frog_idle_blink_%.4i.png", 1.0f / 30.0f, 1, -1);
    blink->stopAllActions();
    blink->runAction(eng::RepeatForever::create(eng::Animate::create(blinking)));
    harness->step();
    for (auto _ : state) {
        harness->step();
    }
    state.counters["toys"] = level->toysLeft();
}
BENCHMARK(BM_SurfFrameAllAnimating)->Unit(benchmark::kMicrosecond);

}  // namespace
