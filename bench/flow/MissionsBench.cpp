// The missions screen with all eighteen missions, on the game's generated resources with the
// null renderer (the game launched headless through the test driver, past the splash): opening
// it as the loading screen does, and one frame while a finger scrolls its list.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.h"
#include "bench/support/LaunchGame.h"
#include "bench/support/Screens.h"
#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ScrollView.h"
#include "flow/MissionsScreen.h"
#include "shell/LoadingScreen.h"
#include "shell/SceneChange.h"
#include "state/GameContext.h"

namespace {

// The game launched and on the missions screen, whose rows are in all three states (the claim
// buttons' glow playing on the ready ones); null, with the benchmark skipped, when it is not.
Bolo::MissionsScreen* launchToMissions(benchmark::State& state,
                                       std::unique_ptr<eng::testing::Harness>& harness) {
    harness = bench::launchGame();
    if (harness == nullptr) {
        state.SkipWithError("the game cannot launch");
        return nullptr;
    }
    Bolo::GameContext* context = Bolo::GameContext::shared();
    context->setProgressToMission(1, 12, true);
    context->setProgressToMission(12, 25, true);
    context->setMissionState(3, 2);
    Bolo::replaceSceneWithFade(Bolo::MissionsScreen::create());
    harness->advance(1.0);
    Bolo::MissionsScreen* screen = bench::runningScreen<Bolo::MissionsScreen>(*harness);
    if (screen == nullptr) {
        state.SkipWithError("the missions screen cannot open");
    }
    return screen;
}

// Builds the screen and starts the fade to it, with the frame that enters it. The sheets, the
// fonts and the flipbooks are warm from a first missions screen.
void BM_OpenMissionsScreen(benchmark::State& state) {
    std::unique_ptr<eng::testing::Harness> harness;
    if (launchToMissions(state, harness) == nullptr) {
        return;
    }
    harness->director().replaceScene(
        Bolo::LoadingScreen::createWithNextScreen("MissionsScreen")->scene());
    harness->step();
    for (auto _ : state) {
        Bolo::replaceSceneWithFade(Bolo::MissionsScreen::create());
        harness->step();
        state.PauseTiming();
        harness->advance(0.5);
        harness->director().replaceScene(
            Bolo::LoadingScreen::createWithNextScreen("MissionsScreen")->scene());
        harness->step();
        state.ResumeTiming();
    }
    state.counters["missions"] =
        static_cast<double>(Bolo::GameContext::shared()->getMissionsProgressVector().size());
}
BENCHMARK(BM_OpenMissionsScreen)->Unit(benchmark::kMillisecond);

// A finger on the list moves it up and down by a few units in every measured frame.
void BM_MissionsScreenFrameScrolling(benchmark::State& state) {
    std::unique_ptr<eng::testing::Harness> harness;
    Bolo::MissionsScreen* screen = launchToMissions(state, harness);
    if (screen == nullptr) {
        return;
    }
    eng::ScrollView* list = screen->getScrollView();
    list->jumpToPercentVertical(50.0f);
    harness->step();
    // Between the rows' texts and buttons, so that the drag is the list's from the start.
    const eng::Vec2 start = list->convertToWorldSpace(
        eng::Vec2(0.02f * list->getContentSize().width, 0.5f * list->getContentSize().height));
    harness->touchDown(0, start);
    for (int i = 1; i <= 5; ++i) {
        harness->touchMove(0, start + eng::Vec2(0.0f, 4.0f * static_cast<float>(i)));
        harness->step();
    }
    if (!list->isDragging()) {
        harness->touchUp(0);
        state.SkipWithError("the finger does not drag the list");
        return;
    }
    float offset = 0.0f;
    {
        const bench::FrameAllocations allocations(state);
        for (auto _ : state) {
            offset = offset > 0.0f ? -6.0f : 6.0f;
            harness->touchMove(0, start + eng::Vec2(0.0f, 20.0f + offset));
            harness->step();
        }
    }
    harness->touchUp(0);
    state.counters["nodes"] = static_cast<double>(bench::nodesUnder(*harness->runningScene()));
}
BENCHMARK(BM_MissionsScreenFrameScrolling)->Unit(benchmark::kMicrosecond);

}  // namespace
