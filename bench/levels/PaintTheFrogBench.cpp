// Entering the paint level and one frame of it, on the game's generated resources with the
// null renderer.
#include <benchmark/benchmark.h>

#include "bench/support/LaunchGame.h"
#include "bench/support/LevelStage.h"
#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/media/Animation.h"
#include "engine/nodes/Sprite.h"
#include "levels/ColourFrogs.h"
#include "levels/LevelPaintTheFrog.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"

namespace {

// Group 3 holds the fullest grids.
constexpr int kFullGridGroup = 3;

// Times only the level's creation, loading, scene swap and the one frame that enters it; cache
// clearing, counting and leaving all happen with the timer paused.
void BM_EnterPaintLevel(benchmark::State& state) {
    auto harness = bench::launchGame(7);
    const int slot = bench::slotStartingWithGroup("PaintTheFrog", kFullGridGroup);
    if (!harness || slot < 0) {
        // SkipWithError only marks the run as failed and does not leave the function, so the
        // return is needed before the harness or slot is used.
        state.SkipWithError("the game or a slot starting with a full grid is missing");
        return;
    }
    // This untimed visit loads the sprite sheets, so the first measured entry costs the same as
    // later ones.
    bench::enterLevel<Bolo::LevelPaintTheFrog>(*harness, slot);
    bench::leaveLevel(*harness);
    std::size_t frogs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Drops the animations and tile maps kept from the previous entry, so each iteration
        // builds them again.
        LL::ResourceManager::shared()->cleanCache();
        state.ResumeTiming();
        auto* level = bench::enterLevel<Bolo::LevelPaintTheFrog>(*harness, slot);
        state.PauseTiming();
        // Read while the level is still on stage, before leaveLevel replaces its scene; a missing
        // grid counts as 0.
        frogs = level->getGrid() != nullptr ? level->getGrid()->getChildrenCount() : 0;
        bench::leaveLevel(*harness);
        // The timer must be running again when the loop comes round, since the next iteration
        // starts by pausing it.
        state.ResumeTiming();
    }
    state.counters["frogs"] = static_cast<double>(frogs);
}
BENCHMARK(BM_EnterPaintLevel)->Unit(benchmark::kMillisecond);

// One frame of a full grid in which every frog plays its colour animation.
void BM_PaintFrameAllFrogsAnimating(benchmark::State& state) {
    auto harness = bench::launchGame(7);
    const int slot = bench::slotStartingWithGroup("PaintTheFrog", kFullGridGroup);
    if (!harness || slot < 0) {
        state.SkipWithError("the game or a slot starting with a full grid is missing");
        return;
    }
    auto* level = bench::enterLevel<Bolo::LevelPaintTheFrog>(*harness, slot);
    bench::settleLevel(*harness);
    LL::GridNode* grid = level->getGrid();
    if (grid == nullptr) {
        state.SkipWithError("no grid on the level");
        return;
    }
    const auto animations = Bolo::makeFrogAnimations(0.03f);
    for (eng::Node* frog : grid->getChildren().snapshot()) {
        const auto animation = animations.find(frog->getTag());
        // A child whose tag has no animation keeps its current actions but still counts in the
        // frogs counter below.
        if (animation == animations.end()) {
            continue;
        }
        // Only the action with the idle tag is stopped; others on the frog go on beside the new
        // loop.
        frog->stopActionByTag(Bolo::kFrogIdleActionTag);
        frog->runAction(eng::RepeatForever::create(eng::Animate::create(animation->second.get())));
    }
    // The first frame of the new actions is taken here, ahead of the measured ones.
    harness->step();
    bench::stepFrames(state, *harness);
    state.counters["frogs"] = static_cast<double>(grid->getChildrenCount());
}
BENCHMARK(BM_PaintFrameAllFrogsAnimating)->Unit(benchmark::kMicrosecond);

}  // namespace
