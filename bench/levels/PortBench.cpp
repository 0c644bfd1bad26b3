// Entering the port level and one frame of it, on the game's generated resources with the null
// renderer: the game launched headless through the test driver, past the splash.
#include <benchmark/benchmark.h>

#include "bench/support/LaunchGame.h"
#include "bench/support/LevelStage.h"
#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"
#include "levels/FruitBag.h"
#include "levels/LevelPort.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"

namespace {

// The hardest grids: group 3 has four bags and the longest columns.
constexpr int kHardGroup = 3;

// The first slot of the run that plays the port level starting on a hard grid: entering shows
// the first grid only.
int hardSlot() {
    return bench::firstSlotPlaying("Port", [](const eng::ValueMap& item) {
        const eng::ValueVector grids = Bolo::GameContext::sequenceItemGrids(item);
        return !grids.empty() && grids.front().asInt() == kHardGroup;
    });
}

// Tile-map parse, HUD, bags and fruit column of a level on its largest grid, the sprite
// sheets already loaded by an earlier visit; the frame that enters the level is included.
void BM_EnterPortLevel(benchmark::State& state) {
    auto harness = bench::launchGame(7);
    const int slot = hardSlot();
    if (!harness || slot < 0) {
        state.SkipWithError("the game or a slot starting on a hard grid is missing");
        return;
    }
    bench::enterLevel<Bolo::LevelPort>(*harness, slot);
    bench::leaveLevel(*harness);
    std::size_t bags = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Animations and tile maps are parsed again; the sheets stay.
        LL::ResourceManager::shared()->cleanCache();
        state.ResumeTiming();
        Bolo::LevelPort* level = bench::enterLevel<Bolo::LevelPort>(*harness, slot);
        state.PauseTiming();
        bags = level->getGrid() != nullptr ? level->getGrid()->getChildrenCount() : 0;
        bench::leaveLevel(*harness);
        state.ResumeTiming();
    }
    state.counters["bags"] = static_cast<double>(bags);
}
BENCHMARK(BM_EnterPortLevel)->Unit(benchmark::kMillisecond);

// One frame of the level on its largest grid in which every frog plays its animation, every
// bag squashes and every fruit of the column pulses at once.
void BM_PortFrameEverythingAnimating(benchmark::State& state) {
    auto harness = bench::launchGame(7);
    const int slot = hardSlot();
    if (!harness || slot < 0) {
        state.SkipWithError("the game or a slot starting on a hard grid is missing");
        return;
    }
    Bolo::LevelPort* level = bench::enterLevel<Bolo::LevelPort>(*harness, slot);
    bench::settleLevel(*harness);
    LL::GridNode* grid = level->getGrid();
    if (grid == nullptr) {
        state.SkipWithError("no grid on the level");
        return;
    }
    static const char* const kFrogs[] = {
        "port_level_frog_purple_%.4i.png", nullptr, "port_level_frog_yellow_%.4i.png",
        "port_level_frog_orange_%.4i.png", "port_level_frog_green_%.4i.png"};
    for (eng::Node* node : grid->getChildren().snapshot()) {
        auto* bag = dynamic_cast<Bolo::FruitBag*>(node);
        const int kind = node->getTag();
        if (bag == nullptr || kind < 1 || kind > 5 || kFrogs[kind - 1] == nullptr) {
            continue;
        }
        bag->getFrogNode()->stopAllActions();
        eng::Animation* animation =
            LL::ResourceManager::shared()->animationWithPattern(kFrogs[kind - 1], 0.03f, 1, -1);
        bag->getFrogNode()->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
        bag->getBagNode()->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::ScaleTo::create(0.18f, 1.08f, 0.87f), eng::ScaleTo::create(0.12f, 1.0f, 1.0f))));
    }
    std::size_t fruits = 0;
    for (const auto& fruit : level->getFruits()) {
        fruit->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::ScaleTo::create(0.1f, 0.9f), eng::ScaleTo::create(0.1f, 1.0f))));
        ++fruits;
    }
    harness->step();
    bench::stepFrames(state, *harness);
    state.counters["bags"] = static_cast<double>(grid->getChildrenCount());
    state.counters["fruits"] = static_cast<double>(fruits + 1);
}
BENCHMARK(BM_PortFrameEverythingAnimating)->Unit(benchmark::kMicrosecond);

}  // namespace
