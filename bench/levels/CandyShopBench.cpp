// Entering the candy shop on its fullest shelf, and one frame of it with the frog eating and a
// pop effect playing at every candy.
#include <benchmark/benchmark.h>

#include "bench/support/LevelStage.h"
#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/nodes/Sprite.h"
#include "levels/LevelCandyShop.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"

namespace {

using Bolo::LevelCandyShop;

// Group 3 shelves hold the most candies.
const std::vector<int> kFullestShelf = {3};

void BM_EnterCandyShopLevel(benchmark::State& state) {
    bench::measureEntry<LevelCandyShop>(
        state, "CandyShop", kFullestShelf, "candies", [](LevelCandyShop& level) {
            return level.getGrid() != nullptr ? level.getGrid()->getChildrenCount() : 0;
        });
}
BENCHMARK(BM_EnterCandyShopLevel)->Unit(benchmark::kMillisecond);

void BM_CandyShopFrameAllAnimating(benchmark::State& state) {
    std::unique_ptr<eng::testing::Harness> harness;
    LevelCandyShop* level =
        bench::launchIntoLevel<LevelCandyShop>(state, harness, "CandyShop", kFullestShelf);
    if (level == nullptr) {
        return;
    }
    bench::settleLevel(*harness);
    LL::GridNode* shelf = level->getGrid();
    if (shelf == nullptr || level->getFrog() == nullptr) {
        state.SkipWithError("no shelf or frog on the level");
        return;
    }
    // The frog eating for ever, a looping pop effect over every candy.
    LL::ResourceManager* resources = LL::ResourceManager::shared();
    eng::Animation* eating = resources->animationWithPattern("fruit_frog%.4i.png", 0.024f, 1, 25);
    level->getFrog()->stopAllActions();
    level->getFrog()->runAction(eng::RepeatForever::create(eng::Animate::create(eating)));
    eng::Animation* pop =
        resources->animationWithPattern("candy_shop_anim_%.4i.png", 1.0f / 30.0f, 1, -1);
    for (eng::Node* candy : shelf->getChildren().snapshot()) {
        eng::Sprite* effect = eng::Sprite::create();
        effect->setPosition(
            level->convertToNodeSpace(shelf->convertToWorldSpace(candy->getPosition())));
        level->addChild(effect, LevelCandyShop::kPopZ);
        effect->runAction(eng::RepeatForever::create(eng::Animate::create(pop)));
    }
    harness->step();
    bench::stepFrames(state, *harness);
    state.counters["candies"] = static_cast<double>(shelf->getChildrenCount());
}
BENCHMARK(BM_CandyShopFrameAllAnimating)->Unit(benchmark::kMicrosecond);

}  // namespace
