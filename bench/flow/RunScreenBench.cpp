// The run screen between levels: one frame of it with everything on it animating, on the
// game's generated resources with the null renderer (the game launched headless through the
// test driver, past the splash).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "bench/support/LaunchGame.h"
#include "bench/support/Screens.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"
#include "flow/NumbersSlideBar.h"
#include "flow/SelectLevelScreen.h"
#include "levels/TimeProgressBar.h"
#include "shell/SceneChange.h"
#include "state/Card.h"
#include "state/GameContext.h"

namespace {

// Slot 30 of a run (the ribbon full of holders on both sides), an upgrade counting down on
// the cards button, the help animation cycling, the pointer's caption in, and in every
// measured frame the ribbon sliding (its 120 items laid out again each frame) with the time
// bar's flash and pulse, restarted as soon as they end.
void BM_RunScreenFrameEverythingAnimating(benchmark::State& state) {
    auto harness = bench::launchGame();
    if (harness == nullptr) {
        state.SkipWithError("the game cannot launch");
        return;
    }
    Bolo::GameContext* context = Bolo::GameContext::shared();
    context->setCurrentLevelNumber(30);
    context->setProgressTime(12.5f);
    context->startUpgradeCard(Bolo::Card::createWithType(2),
                              eng::Clock::current().nowSeconds() + 3600);
    Bolo::replaceSceneWithFade(Bolo::SelectLevelScreen::createWithDone());
    harness->advance(3.0);
    Bolo::SelectLevelScreen* screen = bench::runningScreen<Bolo::SelectLevelScreen>(*harness);
    if (screen == nullptr) {
        state.SkipWithError("the run screen did not arrive");
        return;
    }
    Bolo::NumbersSlideBar* ribbon = screen->getSlideBar();
    int selected = ribbon->getSelectedIndex();
    int frame = 0;
    {
        const bench::FrameAllocations allocations(state);
        for (auto _ : state) {
            // A slide lasts half a second: a new one starts every 30 frames.
            if (frame++ % 30 == 0) {
                selected = selected == 60 ? 62 : 60;
                ribbon->selectItem(selected, true);
                screen->getTimeBar()->animTimerLabel();
                screen->getTimeBar()->showBgProgress();
            }
            harness->step();
        }
    }
    state.counters["nodes"] = static_cast<double>(bench::nodesUnder(*harness->runningScene()));
    state.counters["actions"] =
        static_cast<double>(harness->director().getActionManager()->getNumberOfRunningActions());
}
BENCHMARK(BM_RunScreenFrameEverythingAnimating)->Unit(benchmark::kMicrosecond);

}  // namespace
