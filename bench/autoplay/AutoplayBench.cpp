// Simulated seconds that the autoplay covers per second of wall time: whole runs from the main
// screen, on the game's generated resources with the null renderer.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "autoplay/Autoplay.h"
#include "bench/support/LaunchGame.h"

namespace {

void BM_AutoplayRuns(benchmark::State& state) {
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<eng::testing::Harness> harness = bench::launchGame(1);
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
