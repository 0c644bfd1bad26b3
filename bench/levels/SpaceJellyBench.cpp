// Entering the space jelly level on its largest grid, and one frame of it with every candy,
// the frog and a jelly effect at each candy animating.
#include <benchmark/benchmark.h>

#include "bench/support/LevelStage.h"
#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/nodes/Sprite.h"
#include "levels/LevelSpaceJelly.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"

namespace {

using Bolo::LevelSpaceJelly;

// Group 3 keeps ten candies, the most of any group.
const std::vector<int> kLargestGrid = {3};

void BM_EnterSpaceJellyLevel(benchmark::State& state) {
    bench::measureEntry<LevelSpaceJelly>(
        state, "SpaceJelly", kLargestGrid, "candies",
        [](LevelSpaceJelly& level) { return level.getCandies().size(); });
}
BENCHMARK(BM_EnterSpaceJellyLevel)->Unit(benchmark::kMillisecond);

void BM_SpaceJellyFrameAllAnimating(benchmark::State& state) {
    std::unique_ptr<eng::testing::Harness> harness;
    LevelSpaceJelly* level =
        bench::launchIntoLevel<LevelSpaceJelly>(state, harness, "SpaceJelly", kLargestGrid);
    if (level == nullptr) {
        return;
    }
    bench::settleLevel(*harness);
    LL::GridNode* grid = level->getGrid();
    if (grid == nullptr) {
        state.SkipWithError("no grid on the level");
        return;
    }
    // Every candy shown, floating, with a looping burst effect of two sprites above it.
    LL::ResourceManager* resources = LL::ResourceManager::shared();
    eng::Animation* back =
        resources->animationWithPattern("space_level_jelley_out_bg_%.4i.png", 0.02f, 1, -1);
    eng::Animation* front =
        resources->animationWithPattern("space_level_jelley_out_front_%.4i.png", 0.02f, 1, -1);
    for (eng::Node* candy : grid->getChildren().snapshot()) {
        candy->setVisible(true);
        for (eng::Animation* animation : {back, front}) {
            eng::Sprite* effect = eng::Sprite::create();
            effect->setPosition(
                level->convertToNodeSpace(grid->convertToWorldSpace(candy->getPosition())));
            level->addChild(effect, LevelSpaceJelly::kEffectBackZ);
            effect->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
        }
    }
    harness->step();
    bench::stepFrames(state, *harness);
    state.counters["candies"] = static_cast<double>(grid->getChildrenCount());
}
BENCHMARK(BM_SpaceJellyFrameAllAnimating)->Unit(benchmark::kMicrosecond);

}  // namespace
