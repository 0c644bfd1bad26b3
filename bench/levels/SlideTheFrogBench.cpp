// Entering the slide level and one frame of it, on the game's generated resources with the
// null renderer.
#include <benchmark/benchmark.h>

#include "bench/support/LaunchGame.h"
#include "bench/support/LevelStage.h"
#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/media/Animation.h"
#include "levels/ColourFrogs.h"
#include "levels/LevelSlideTheFrog.h"
#include "levels/SlideGridSprite.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"

namespace {

// Group 3 holds the fullest grids.
constexpr int kFullGridGroup = 3;

// Tile-map parse, HUD and grid build, the sprite sheets already loaded by an earlier visit;
// the frame that enters the level is included.
void BM_EnterSlideLevel(benchmark::State& state) {
    auto harness = bench::launchGame(7);
    const int slot = bench::slotStartingWithGroup("SlideTheFrog", kFullGridGroup);
    if (!harness || slot < 0) {
        state.SkipWithError("the game or a slot starting with a full grid is missing");
        return;
    }
    bench::enterLevel<Bolo::LevelSlideTheFrog>(*harness, slot);
    bench::leaveLevel(*harness);
    std::size_t pieces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LL::ResourceManager::shared()->cleanCache();
        state.ResumeTiming();
        auto* level = bench::enterLevel<Bolo::LevelSlideTheFrog>(*harness, slot);
        state.PauseTiming();
        pieces = level->getGrid() != nullptr ? level->getGrid()->getChildrenCount() : 0;
        bench::leaveLevel(*harness);
        state.ResumeTiming();
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_EnterSlideLevel)->Unit(benchmark::kMillisecond);

// One frame of a full grid in which every frog plays its colour animation.
void BM_SlideFrameAllFrogsAnimating(benchmark::State& state) {
    auto harness = bench::launchGame(7);
    const int slot = bench::slotStartingWithGroup("SlideTheFrog", kFullGridGroup);
    if (!harness || slot < 0) {
        state.SkipWithError("the game or a slot starting with a full grid is missing");
        return;
    }
    auto* level = bench::enterLevel<Bolo::LevelSlideTheFrog>(*harness, slot);
    bench::settleLevel(*harness);
    LL::GridNode* grid = level->getGrid();
    if (grid == nullptr) {
        state.SkipWithError("no grid on the level");
        return;
    }
    const auto animations = Bolo::makeFrogAnimations(0.018f);
    for (eng::Node* node : grid->getChildren().snapshot()) {
        auto* piece = dynamic_cast<Bolo::SlideGridSprite*>(node);
        const auto animation = animations.find(node->getTag());
        if (piece == nullptr || !piece->getIsFrog() || animation == animations.end()) {
            continue;
        }
        piece->stopActionByTag(Bolo::kFrogIdleActionTag);
        piece->runAction(eng::RepeatForever::create(eng::Animate::create(animation->second.get())));
    }
    harness->step();
    bench::stepFrames(state, *harness);
    state.counters["pieces"] = static_cast<double>(grid->getChildrenCount());
}
BENCHMARK(BM_SlideFrameAllFrogsAnimating)->Unit(benchmark::kMicrosecond);

}  // namespace
