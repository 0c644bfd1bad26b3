// Entering the bamboo boss and one frame of it with everything on it moving, on the game's
// generated resources with the null renderer.
#include <benchmark/benchmark.h>

#include "bench/support/LaunchGame.h"
#include "bench/support/LevelStage.h"
#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"
#include "levels/LevelBossBamboo.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"

namespace {

int bambooSlot() {
    return bench::firstSlotPlaying("BossBamboo");
}

Bolo::LevelBossBamboo* enterLevel(eng::testing::Harness& harness, int slot) {
    return bench::enterLevel<Bolo::LevelBossBamboo>(harness, slot);
}

using bench::leaveLevel;

// The stalks, signs, sensei and candy built, the sheets already loaded by an earlier visit;
// the frame that enters the level is included.
void BM_EnterBossBambooLevel(benchmark::State& state) {
    auto harness = bench::launchGame(7);
    const int slot = bambooSlot();
    if (!harness || slot < 0) {
        state.SkipWithError("the game or the bamboo boss's slot is missing");
        return;
    }
    enterLevel(*harness, slot);
    leaveLevel(*harness);
    for (auto _ : state) {
        state.PauseTiming();
        LL::ResourceManager::shared()->cleanCache();
        state.ResumeTiming();
        enterLevel(*harness, slot);
        state.PauseTiming();
        leaveLevel(*harness);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EnterBossBambooLevel)->Unit(benchmark::kMillisecond);

// One frame in which every overlay flashes, the sensei swallows, the streak shows and the
// candy shakes, all at once and for ever.
void BM_BossBambooFrameAllAnimating(benchmark::State& state) {
    auto harness = bench::launchGame(7);
    const int slot = bambooSlot();
    if (!harness || slot < 0) {
        state.SkipWithError("the game or the bamboo boss's slot is missing");
        return;
    }
    Bolo::LevelBossBamboo* level = enterLevel(*harness, slot);
    bench::settleLevel(*harness);
    const eng::RefVector<eng::Sprite>& bamboos = level->getBamboos();
    for (std::size_t i = 0; i < bamboos.size(); ++i) {
        for (int tag :
             {Bolo::LevelBossBamboo::kRightOverlayTag, Bolo::LevelBossBamboo::kWrongOverlayTag}) {
            if (eng::Node* overlay = bamboos[i]->getChildByTag(tag)) {
                overlay->runAction(eng::RepeatForever::create(eng::Sequence::create(
                    eng::FadeTo::create(0.1f, 255), eng::DelayTime::create(0.2f),
                    eng::FadeTo::create(0.1f, 0))));
            }
        }
    }
    eng::Animation* swallow = LL::ResourceManager::shared()->animationWithPattern(
        "bamboo_level_sensei_swallows_%.4i.png", 1.0f / 30.0f, 1, -1);
    level->getSensei()->runAction(eng::RepeatForever::create(eng::Animate::create(swallow)));
    level->getSpeedLine()->setVisible(true);
    level->getCandy()->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::MoveBy::create(0.05f, eng::Vec2(8.0f, 0.0f)),
                              eng::MoveBy::create(0.05f, eng::Vec2(-8.0f, 0.0f)))));
    harness->step();
    bench::stepFrames(state, *harness);
}
BENCHMARK(BM_BossBambooFrameAllAnimating)->Unit(benchmark::kMicrosecond);

}  // namespace
