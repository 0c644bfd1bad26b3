// The steady frame of every level, with no input: once idle with the help button wobbling, and
// once with the time bar counting down. Both should allocate nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/LaunchGame.h"
#include "bench/support/LevelStage.h"
#include "engine/base/Director.h"
#include "engine/testing/Harness.h"
#include "levels/LevelFactory.h"
#include "levels/LevelScreen.h"
#include "state/GameContext.h"

namespace {

// Far more than any benchmark run steps, so the bar never runs out under it.
constexpr float kLongTime = 100000.0f;

// The game launched and the level `name` entered on its first slot, the bar holding `seconds`;
// null, with the benchmark skipped, when either is missing.
Bolo::LevelScreen* launchIntoLevel(benchmark::State& state,
                                   std::unique_ptr<eng::testing::Harness>& harness,
                                   const std::string& name, float seconds) {
    harness = bench::launchGame(7);
    const int slot = harness ? bench::firstSlotPlaying(name) : -1;
    Bolo::LevelFactory factory;
    factory.addShippedLevels();
    if (slot >= 0) {
        Bolo::GameContext::shared()->setProgressTime(seconds);
    }
    Bolo::LevelScreen* level = slot >= 0 ? factory.create(name) : nullptr;
    if (level == nullptr) {
        state.SkipWithError("the game, the level or a slot playing it is missing");
        return nullptr;
    }
    level->load(slot);
    harness->director().replaceScene(level->scene());
    harness->step();
    return level;
}

// Nothing touched: the level waits for its first action, the help button wobbling now and then.
void idleFrame(benchmark::State& state, const std::string& name) {
    std::unique_ptr<eng::testing::Harness> harness;
    if (launchIntoLevel(state, harness, name, kLongTime) == nullptr) {
        return;
    }
    bench::settleLevel(*harness);
    bench::stepFrames(state, *harness);
}

// The level started as by a first action and left alone: the bar and its label count down.
void countingFrame(benchmark::State& state, const std::string& name) {
    std::unique_ptr<eng::testing::Harness> harness;
    Bolo::LevelScreen* level = launchIntoLevel(state, harness, name, kLongTime);
    if (level == nullptr) {
        return;
    }
    level->startLevel();
    bench::settleLevel(*harness);
    bench::stepFrames(state, *harness);
}

const bool kRegistered = [] {
    Bolo::LevelFactory factory;
    factory.addShippedLevels();
    for (const auto& [name, creator] : factory.getCreators()) {
        benchmark::RegisterBenchmark(("BM_LevelIdleFrame/" + name).c_str(), idleFrame, name)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_LevelCountingFrame/" + name).c_str(), countingFrame, name)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
