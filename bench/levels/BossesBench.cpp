// Entering the boss levels built here and one frame of each, on the game's generated
// resources with the null renderer: the game launched headless through the test driver.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/LaunchGame.h"
#include "bench/support/LevelStage.h"
#include "engine/actions/Animate.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"
#include "levels/DraggedNode.h"
#include "levels/LevelBossMechanic.h"
#include "levels/LevelBossNinja.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"

namespace {

// Runs `there` then `back` on `node` for ever: it moves or pulses in every frame.
void keepBusy(eng::Node* node, eng::ActionInterval* there, eng::ActionInterval* back) {
    node->runAction(eng::RepeatForever::create(eng::Sequence::create(there, back)));
}

// Entering a boss level, the sprite sheets already loaded by an earlier visit; the frame
// that enters the level is included.
template <class Level>
void enterBossRepeatedly(benchmark::State& state, const std::string& levelName) {
    auto harness = bench::launchGame(7);
    const int slot = bench::firstSlotPlaying(levelName);
    if (!harness || slot < 0) {
        state.SkipWithError("the game or the boss's slot is missing");
        return;
    }
    bench::enterLevel<Level>(*harness, slot);
    bench::leaveLevel(*harness);
    for (auto _ : state) {
        state.PauseTiming();
        LL::ResourceManager::shared()->cleanCache();
        state.ResumeTiming();
        bench::enterLevel<Level>(*harness, slot);
        state.PauseTiming();
        bench::leaveLevel(*harness);
        state.ResumeTiming();
    }
}

// HUD, holes, tray and pieces of the mechanic boss.
void BM_EnterMechanicBoss(benchmark::State& state) {
    enterBossRepeatedly<Bolo::LevelBossMechanic>(state, "BossMechanic");
}
BENCHMARK(BM_EnterMechanicBoss)->Unit(benchmark::kMillisecond);

// One frame of the mechanic boss in which every piece flies about and the mechanic pulses.
void BM_MechanicFrameEverythingAnimating(benchmark::State& state) {
    auto harness = bench::launchGame(7);
    const int slot = bench::firstSlotPlaying("BossMechanic");
    if (!harness || slot < 0) {
        state.SkipWithError("the game or the mechanic's slot is missing");
        return;
    }
    Bolo::LevelBossMechanic* level = bench::enterLevel<Bolo::LevelBossMechanic>(*harness, slot);
    bench::settleLevel(*harness);
    for (const auto& piece : level->getPieces()) {
        keepBusy(piece.get(), eng::MoveBy::create(0.2f, eng::Vec2(30.0f, 60.0f)),
                 eng::MoveBy::create(0.2f, eng::Vec2(-30.0f, -60.0f)));
    }
    if (level->getMechanicSprite() != nullptr) {
        keepBusy(level->getMechanicSprite(), eng::ScaleTo::create(0.2f, 1.05f),
                 eng::ScaleTo::create(0.2f, 1.0f));
    }
    harness->step();
    bench::stepFrames(state, *harness);
    state.counters["pieces"] = static_cast<double>(level->getPieces().size());
}
BENCHMARK(BM_MechanicFrameEverythingAnimating)->Unit(benchmark::kMicrosecond);

// HUD, field and nine poles of the ninja boss.
void BM_EnterNinjaBoss(benchmark::State& state) {
    enterBossRepeatedly<Bolo::LevelBossNinja>(state, "BossNinja");
}
BENCHMARK(BM_EnterNinjaBoss)->Unit(benchmark::kMillisecond);

// One frame of the ninja boss in which every pole breaks over and over and the frog pulses.
void BM_NinjaFrameEverythingAnimating(benchmark::State& state) {
    auto harness = bench::launchGame(7);
    const int slot = bench::firstSlotPlaying("BossNinja");
    if (!harness || slot < 0) {
        state.SkipWithError("the game or the ninja's slot is missing");
        return;
    }
    Bolo::LevelBossNinja* level = bench::enterLevel<Bolo::LevelBossNinja>(*harness, slot);
    bench::settleLevel(*harness);
    eng::Animation* broken = LL::ResourceManager::shared()->animationWithPattern(
        "bamboo_broken_%.4i.png", 1.0f / 30.0f, 1, -1);
    std::size_t poles = 0;
    if (level->getField() != nullptr && broken != nullptr) {
        for (eng::Node* pole : level->getField()->getChildren().snapshot()) {
            pole->runAction(eng::RepeatForever::create(eng::Animate::create(broken)));
            ++poles;
        }
    }
    if (level->getFrog() != nullptr) {
        keepBusy(level->getFrog(), eng::ScaleTo::create(0.2f, 1.1f),
                 eng::ScaleTo::create(0.2f, 1.0f));
    }
    harness->step();
    bench::stepFrames(state, *harness);
    state.counters["poles"] = static_cast<double>(poles);
}
BENCHMARK(BM_NinjaFrameEverythingAnimating)->Unit(benchmark::kMicrosecond);

}  // namespace
