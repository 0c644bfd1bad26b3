// Entering the surf level and one frame of it, on the game's generated resources with the null
// renderer: the game launched headless through the test driver, past the splash.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/LaunchGame.h"
#include "bench/support/LevelStage.h"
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
    int most = 0;
    for (int toys = Bolo::LevelSurfTheFrog::kMostToys; toys > 0 && most == 0; --toys) {
        const int slot = bench::firstSlotPlaying("SurfTheFrog", [toys](const eng::ValueMap& item) {
            const eng::ValueVector grids = Bolo::GameContext::sequenceItemGrids(item);
            return !grids.empty() && grids.front().asInt() == toys;
        });
        if (slot >= 0) {
            return slot;
        }
    }
    return -1;
}

Bolo::LevelSurfTheFrog* enterLevel(eng::testing::Harness& harness, int slot) {
    return bench::enterLevel<Bolo::LevelSurfTheFrog>(harness, slot);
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
    int toys = 0;
    bench::timeEntries<Bolo::LevelSurfTheFrog>(
        state, *harness, slot, [&toys](Bolo::LevelSurfTheFrog& level) { toys = level.toysLeft(); });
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
    bench::settleLevel(*harness);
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
    bench::stepFrames(state, *harness);
    state.counters["toys"] = level->toysLeft();
}
BENCHMARK(BM_SurfFrameAllAnimating)->Unit(benchmark::kMicrosecond);

}  // namespace
