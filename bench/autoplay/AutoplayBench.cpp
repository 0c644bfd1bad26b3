// Simulated seconds that the autoplay covers per second of wall time: whole runs from the main
// screen, on the game's generated resources with the null renderer.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "autoplay/Autoplay.h"
#include "engine/testing/Harness.h"
#include "foundation/ProfileManager.h"
#include "shell/AppDelegate.h"

namespace {

// A returning player (no intro film) on the main screen.
std::unique_ptr<eng::testing::Harness> launchGame() {
    eng::testing::HarnessOptions options;
    options.resourceRoot = BOLO_RESOURCES_DIR;
    options.seed = 1;
    auto harness =
        std::make_unique<eng::testing::Harness>(std::make_unique<Bolo::AppDelegate>(), options);
    LL::ProfileManager profile(false, nullptr);
    profile.setValue(false, "FirstGameLaunch");
    profile.flush();
    if (!harness->launch()) {
        return nullptr;
    }
    harness->advance(1.2);
    return harness;
}

void BM_AutoplayRuns(benchmark::State& state) {
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<eng::testing::Harness> harness = launchGame();
        if (!harness) {
            state.SkipWithError("the game did not launch");
            return;
        }
        std::ostringstream lines;
        Bolo::AutoplayOptions options;
        options.runs = 3;
        options.seed = 1;
        Bolo::Autoplay autoplay(*harness, lines, options);
        state.ResumeTiming();
        if (!autoplay.play()) {
            state.SkipWithError(autoplay.problem().c_str());
            return;
        }
        simulated += autoplay.simulatedSeconds();
        state.PauseTiming();
        harness.reset();
        state.ResumeTiming();
    }
    state.counters["simulated_s_per_wall_s"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
// Wall time: the figure is simulated seconds per second of the clock on the wall.
BENCHMARK(BM_AutoplayRuns)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
