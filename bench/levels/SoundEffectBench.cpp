// Starting a sound effect the way the levels do (a frog's ribbit), on the launched game's
// audio engine and its headless recorder.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/LaunchGame.h"
#include "state/GameContext.h"

#include <cstdio>

namespace {

void BM_StartSoundEffect(benchmark::State& state) {
    std::unique_ptr<eng::testing::Harness> harness = bench::launchGame();
    if (harness == nullptr) {
        state.SkipWithError("the game did not launch");
        return;
    }
    Bolo::GameContext* context = Bolo::GameContext::shared();
    char name[32];
    int ribbit = 0;
    const auto ribbitOnce = [&] {
        std::snprintf(name, sizeof name, "universal_ribbit_%i", ribbit % 4 + 1);
        ++ribbit;
        return context->playSound(name, false);
    };
    // Past the first sounds: the profile's first read of the sound setting, and the
    // recorder's voices all taken.
    for (int i = 0; i < 100; ++i) {
        ribbitOnce();
    }
    bench::FrameAllocations allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ribbitOnce());
    }
}
BENCHMARK(BM_StartSoundEffect)->Unit(benchmark::kMicrosecond);

}  // namespace
