// Entering the hockey boss and one frame of it, on the game's generated resources with the null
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
#include "levels/LevelBossHockey.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"

namespace {

int hockeySlot() {
    return bench::firstSlotPlaying("BossHockey");
}

Bolo::LevelBossHockey* enterLevel(eng::testing::Harness& harness, int slot) {
    return bench::enterLevel<Bolo::LevelBossHockey>(harness, slot);
}

// HUD, goal, goalkeeper and puck, the sprite sheets already loaded by an earlier visit; the
// frame that enters the level is included.
void BM_EnterHockeyBoss(benchmark::State& state) {
    auto harness = bench::launchGame(7);
    const int slot = hockeySlot();
    if (!harness || slot < 0) {
        state.SkipWithError("the game or a slot of the hockey boss is missing");
        return;
    }
    bench::timeEntries<Bolo::LevelBossHockey>(state, *harness, slot);
}
BENCHMARK(BM_EnterHockeyBoss)->Unit(benchmark::kMillisecond);

// One frame with the goalkeeper gliding and blowing without end, the puck waiting and a kick
// effect looping beside it.
void BM_HockeyFrameAllAnimating(benchmark::State& state) {
    auto harness = bench::launchGame(7);
    const int slot = hockeySlot();
    if (!harness || slot < 0) {
        state.SkipWithError("the game or a slot of the hockey boss is missing");
        return;
    }
    Bolo::LevelBossHockey* level = enterLevel(*harness, slot);
    bench::settleLevel(*harness);
    eng::Sprite* boss = level->getBossSprite();
    LL::ResourceManager* resources = LL::ResourceManager::shared();
    eng::Animation* blow =
        resources->animationWithPattern("hockey_level_blow_%.4i.png", 0.02f, 1, -1);
    eng::Animation* kick =
        resources->animationWithPattern("hockey_kick_effect%.4i.png", 1.0f / 30.0f, 1, -1);
    eng::Sprite* effect = eng::Sprite::create();
    if (boss == nullptr || blow == nullptr || kick == nullptr || effect == nullptr) {
        state.SkipWithError("no goalkeeper or animations on the level");
        return;
    }
    boss->stopActionByTag(Bolo::LevelBossHockey::kIdleActionTag);
    boss->runAction(eng::RepeatForever::create(eng::Animate::create(blow)));
    level->addChild(effect, Bolo::LevelBossHockey::kPuckZ + 1);
    effect->runAction(eng::RepeatForever::create(eng::Animate::create(kick)));
    harness->step();
    bench::stepFrames(state, *harness);
}
BENCHMARK(BM_HockeyFrameAllAnimating)->Unit(benchmark::kMicrosecond);

}  // namespace
