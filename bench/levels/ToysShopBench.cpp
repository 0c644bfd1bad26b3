// Entering the toy shop and one frame of it, on the game's generated resources with the null
// renderer.
#include <benchmark/benchmark.h>

#include "bench/support/LaunchGame.h"
#include "bench/support/LevelStage.h"
#include "engine/actions/Animate.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/media/Animation.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"
#include "levels/LevelToysShop.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"

namespace {

// The fullest grid: difficulty 3 shows seven toys.
constexpr int kFullestDifficulty = 3;

// Only the first grid of a slot is compared, so a slot listing further grids after it still
// matches. The result is the first such slot, or -1 when no slot fits.
int slotStartingWith(int difficulty) {
    return bench::slotWithGrids("ToysShop", [difficulty](const eng::ValueVector& grids) {
        // The empty check must come first, because front() on an empty vector is undefined.
        return !grids.empty() && grids.front().asInt() == difficulty;
    });
}

Bolo::LevelToysShop* enterToysShop(eng::testing::Harness& harness, int slot) {
    return bench::enterLevel<Bolo::LevelToysShop>(harness, slot);
}

// HUD, shelf and the first grid of seven toys, the sheets loaded by an earlier visit; the
// frame that enters the level is included.
void BM_EnterToysShopLevel(benchmark::State& state) {
    auto harness = bench::launchGame(7);
    const int slot = slotStartingWith(kFullestDifficulty);
    if (!harness || slot < 0) {
        state.SkipWithError("the game or a toy-shop slot of difficulty 3 is missing");
        return;
    }
    // This untimed visit loads the sprite sheets, so that the first timed iteration does not pay
    // for them.
    enterToysShop(*harness, slot);
    bench::leaveLevel(*harness);
    std::size_t toys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying the cache makes each entry build its animations and tile maps again; it happens
        // with the clock stopped, so only the entry is measured.
        LL::ResourceManager::shared()->cleanCache();
        state.ResumeTiming();
        Bolo::LevelToysShop* level = enterToysShop(*harness, slot);
        state.PauseTiming();
        // The toys are counted before leaveLevel replaces the scene the level is shown in. Each
        // iteration overwrites the count, so the counter reports the last level entered.
        toys = level->getToysGrid() != nullptr ? level->getToysGrid()->getChildrenCount() : 0;
        bench::leaveLevel(*harness);
        // The clock has to run again before the iteration ends, since the loop stops it itself
        // after the last one.
        state.ResumeTiming();
    }
    state.counters["toys"] = static_cast<double>(toys);
}
BENCHMARK(BM_EnterToysShopLevel)->Unit(benchmark::kMillisecond);

// One frame in which every toy shakes with a sparkle on it and every box squashes.
void BM_ToysShopFrameAllAnimating(benchmark::State& state) {
    auto harness = bench::launchGame(7);
    const int slot = slotStartingWith(kFullestDifficulty);
    if (!harness || slot < 0) {
        state.SkipWithError("the game or a toy-shop slot of difficulty 3 is missing");
        return;
    }
    Bolo::LevelToysShop* level = enterToysShop(*harness, slot);
    bench::settleLevel(*harness);
    LL::GridNode* grid = level->getToysGrid();
    eng::Animation* sparkle = LL::ResourceManager::shared()->animationWithPattern(
        "toys_shop_effect_%.4i.png", 0.04f, 1, -1);
    if (grid == nullptr || sparkle == nullptr) {
        state.SkipWithError("no toys or no sparkle on the level");
        return;
    }
    // The body adds sparkles to the same grid, so it walks a snapshot: the child list may change
    // safely, and the new sparkles get no sparkles of their own.
    for (eng::Node* toy : grid->getChildren().snapshot()) {
        // The two moves cancel out, 5 to the right and 5 back in 0.1 s, so a toy does not drift
        // however many frames are run.
        toy->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::MoveBy::create(0.05f, eng::Vec2(5.0f, 0.0f)),
                                  eng::MoveBy::create(0.05f, eng::Vec2(-5.0f, 0.0f)))));
        eng::Sprite* effect = eng::Sprite::createWithSpriteFrame(sparkle->getFirstSpriteFrame());
        // The sparkle is a sibling of the toy, not its child: it takes the position once and does
        // not follow the shaking.
        effect->setPosition(toy->getPosition());
        grid->addChild(effect, Bolo::LevelToysShop::kFrontZ);
        effect->runAction(eng::RepeatForever::create(eng::Animate::create(sparkle)));
    }
    for (eng::Sprite* box : {level->getLeftBox(), level->getCenterBox(), level->getRightBox()}) {
        level->runAnimForBox(box);
        // An endless 0.2 s bob, 2 up and 2 down, keeps the boxes moving for any number of
        // iterations.
        box->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::MoveBy::create(0.1f, eng::Vec2(0.0f, 2.0f)),
                                  eng::MoveBy::create(0.1f, eng::Vec2(0.0f, -2.0f)))));
    }
    // One frame is stepped untimed after the actions are added, before stepFrames starts its clock
    // and allocation count.
    harness->step();
    bench::stepFrames(state, *harness);
    state.counters["nodes"] = static_cast<double>(grid->getChildrenCount());
}
BENCHMARK(BM_ToysShopFrameAllAnimating)->Unit(benchmark::kMicrosecond);

}  // namespace
