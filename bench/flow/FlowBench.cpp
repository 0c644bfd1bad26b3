// The main screen: one frame of it with everything on it animating, and building it as the
// loading screen does on the way home, on the game's generated resources with the null
// renderer: the game launched headless through the test driver, past the splash.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "bench/support/LaunchGame.h"
#include "bench/support/Screens.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/nodes/GafAnimation.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"
#include "flow/MainScreen.h"
#include "shell/LoadingScreen.h"
#include "shell/SceneChange.h"
#include "state/GameContext.h"

namespace {

// The clouds drifting, the frog blinking and breathing, the missions badge pulsing and the
// kids-mode toys falling over and over.
void BM_MainScreenFrameEverythingAnimating(benchmark::State& state) {
    auto harness = bench::launchGame();
    Bolo::MainScreen* screen = harness ? bench::runningScreen<Bolo::MainScreen>(*harness) : nullptr;
    if (screen == nullptr) {
        state.SkipWithError("the game or its main screen is missing");
        return;
    }
    // A claimable mission brings the badge within a second.
    Bolo::GameContext::shared()->setProgressToMission(5, 1000000, true);
    harness->advance(2.0);
    if (eng::GafAnimation* toys = screen->getKidsAnimation()) {
        toys->setVisible(true);
        toys->playSequence("start", true);
    }
    harness->step();
    {
        const bench::FrameAllocations allocations(state);
        for (auto _ : state) {
            harness->step();
        }
    }
    state.counters["nodes"] = static_cast<double>(bench::nodesUnder(*harness->runningScene()));
    state.counters["actions"] =
        static_cast<double>(harness->director().getActionManager()->getNumberOfRunningActions());
}
BENCHMARK(BM_MainScreenFrameEverythingAnimating)->Unit(benchmark::kMicrosecond);

// What the loading screen does on the way home: build the main screen and start the fade to
// it; the frame that enters it is included (its arrival comes when the fade has ended). The
// sheets, fonts and animations are warm from the first main screen.
void BM_EnterMainScreenFromLoadingScreen(benchmark::State& state) {
    auto harness = bench::launchGame();
    if (!harness || bench::runningScreen<Bolo::MainScreen>(*harness) == nullptr) {
        state.SkipWithError("the game or its main screen is missing");
        return;
    }
    Bolo::LoadingScreen* loading = Bolo::LoadingScreen::createWithNextScreen("MainScreen");
    harness->director().replaceScene(loading->scene());
    harness->step();
    for (auto _ : state) {
        Bolo::replaceSceneWithFade(Bolo::MainScreen::create());
        harness->step();
        state.PauseTiming();
        harness->director().replaceScene(
            Bolo::LoadingScreen::createWithNextScreen("MainScreen")->scene());
        harness->step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EnterMainScreenFromLoadingScreen)->Unit(benchmark::kMillisecond);

}  // namespace
