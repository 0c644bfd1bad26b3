// The steady frame of every screen and of every popup while it is open, with the heap
// allocations per frame beside the time: nothing touched, entrances over, only what idles on
// the screen running (glows, blinks, spinners, rolls). On the game's generated resources with
// the null renderer, the game launched headless through the test driver, past the splash.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/LaunchGame.h"
#include "bench/support/LevelStage.h"
#include "bench/support/Screens.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"
#include "flow/CreditsScreen.h"
#include "flow/GameCenterPopup.h"
#include "flow/KidsModeExitPopup.h"
#include "flow/KidsModeLevelsScreen.h"
#include "flow/KidsModePopup.h"
#include "flow/KidsModeScoreScreen.h"
#include "flow/MainScreen.h"
#include "flow/MissionsScreen.h"
#include "flow/QuitPopup.h"
#include "flow/RateGamePopup.h"
#include "flow/ScoreScreen.h"
#include "flow/SelectLevelScreen.h"
#include "flow/SettingsScreen.h"
#include "levels/GoOnPopup.h"
#include "levels/PausePopup.h"
#include "levels/TipPopup.h"
#include "levels/VideoWatchedPopup.h"
#include "shell/IntroScreen.h"
#include "shell/LanguagesPopup.h"
#include "shell/LoadingScreen.h"
#include "shell/SceneChange.h"
#include "shell/SplashScreen.h"
#include "shell/WaitingPopup.h"
#include "shell/ll/ScreenLayer.h"
#include "state/AndroidCardPopup.h"
#include "state/Card.h"
#include "state/CardEnhancerPopup.h"
#include "state/CardInfoPopup.h"
#include "state/DailyRewardPopup.h"
#include "state/GameContext.h"
#include "state/Mission.h"
#include "state/RankPopup.h"
#include "state/RestoreEnergyPopup.h"

namespace {

using eng::testing::Harness;

// Brings the launched game (on its main screen) to what is measured; false when it cannot.
using Opening = std::function<bool(Harness&)>;

Bolo::GameContext* context() {
    return Bolo::GameContext::shared();
}

// Fades to `screen` and lets the fade and the screen's entrance end.
template <class T>
bool fadeTo(Harness& harness, T* screen, double settle = 3.0) {
    if (screen == nullptr) {
        return false;
    }
    Bolo::replaceSceneWithFade(screen);
    harness.advance(settle);
    return bench::runningScreen<T>(harness) != nullptr;
}

// Shows the popup on the running scene, which keeps it, and lets its entrance end.
template <class T>
bool open(Harness& harness, T* popup, double settle = 2.0) {
    if (popup == nullptr) {
        return false;
    }
    popup->show(harness.runningScene(), true);
    harness.advance(settle);
    return popup->getParent() != nullptr;
}

// Puts `screen` on stage at once, without a fade, and runs `seconds` of frames.
bool replaceWith(Harness& harness, LL::ScreenLayer* screen, double seconds) {
    if (screen == nullptr) {
        return false;
    }
    harness.director().replaceScene(screen->scene());
    harness.advance(seconds);
    return true;
}

// The main screen in the kids layout, as a launch with kids mode stored builds it.
bool kidsMainScreen(Harness& harness) {
    context()->setKidsMode(true);
    return fadeTo(harness, Bolo::MainScreen::create());
}

// Slot 30 of a run after a won level: the ribbon full of holders, an upgrade counting down on
// the cards button, the help animation cycling; no slide.
bool runScreenAfterALevel(Harness& harness) {
    context()->setCurrentLevelNumber(30);
    context()->setProgressTime(12.5f);
    context()->startUpgradeCard(Bolo::Card::createWithType(2),
                                eng::Clock::current().nowSeconds() + 3600);
    return fadeTo(harness, Bolo::SelectLevelScreen::createWithDone());
}

// No energy left, so its refill counts down on the energy button, and a card upgrade
// counting down on the cards button: two labels that change once a second.
void countDowns() {
    context()->setEnergyCount(0, true);
    context()->startRestoreEnergyTimer();
    context()->startUpgradeCard(Bolo::Card::createWithType(2),
                                eng::Clock::current().nowSeconds() + 3600);
}

// After a boss, the first time: the cards' tutorial's hand over the prize boxes.
bool cardsTutorial(Harness& harness) {
    context()->setCurrentLevelNumber(bench::firstSlotPlaying("BossSumo") + 1);
    return fadeTo(harness, Bolo::SelectLevelScreen::createWithDoneBoss());
}

// After a boss, past the cards' tutorial: the prize boxes waiting for a tap.
bool prizeBoxes(Harness& harness) {
    context()->setTutorialState(Bolo::SelectLevelScreen::kTutorialDone);
    context()->setCurrentLevelNumber(bench::firstSlotPlaying("BossSumo") + 1);
    return fadeTo(harness, Bolo::SelectLevelScreen::createWithDoneBoss());
}

// A box tapped: its prize shown.
bool prizeShown(Harness& harness) {
    if (!prizeBoxes(harness)) {
        return false;
    }
    auto* run = bench::runningScreen<Bolo::SelectLevelScreen>(harness);
    if (run->getPrizeBox() == nullptr) {
        return false;
    }
    harness.tap(run->getPrizeBox());
    harness.advance(3.0);
    return run->getPrize() != nullptr;
}

bool missions(Harness& harness) {
    context()->setProgressToMission(1, 12, true);
    context()->setProgressToMission(12, 25, true);
    context()->setMissionState(3, Bolo::Mission::kFinished);
    return fadeTo(harness, Bolo::MissionsScreen::create());
}

// The count-up over, no new rank.
bool scoreScreen(Harness& harness) {
    context()->setCurrentLevelNumber(25);
    return fadeTo(harness, Bolo::ScoreScreen::create(), 8.0);
}

bool kidsScoreScreen(Harness& harness) {
    context()->setKidsMode(true);
    return fadeTo(harness, Bolo::KidsModeScoreScreen::create());
}

bool cardEnhancer(Harness& harness) {
    for (int type : {1, 1, 2, 3, 3, 3, 11}) {
        context()->addCard(Bolo::Card::createWithType(type));
    }
    return open(harness, Bolo::CardEnhancerPopup::create());
}

bool cardEnhancerCountingDown(Harness& harness) {
    context()->startUpgradeCard(Bolo::Card::createWithType(2),
                                eng::Clock::current().nowSeconds() + 3600);
    return cardEnhancer(harness);
}

bool cardInfo(Harness& harness) {
    Bolo::CardInfoPopup* popup = Bolo::CardInfoPopup::create();
    if (popup != nullptr) {
        popup->setCard(Bolo::Card::createWithType(11));
    }
    return open(harness, popup);
}

bool dailyReward(Harness& harness) {
    Bolo::DailyRewardPopup* popup = Bolo::DailyRewardPopup::create();
    if (popup != nullptr) {
        popup->setCard(Bolo::Card::createWithType(4));
    }
    return open(harness, popup);
}

bool rankPopup(Harness& harness) {
    context()->setRank(4);
    return open(harness, Bolo::RankPopup::create());
}

template <class T>
Opening popupOverMain() {
    return [](Harness& harness) { return open(harness, T::create()); };
}

template <class T>
Opening popupOverKidsMain() {
    return [](Harness& harness) { return kidsMainScreen(harness) && open(harness, T::create()); };
}

template <class T>
Opening screen() {
    return [](Harness& harness) { return fadeTo(harness, T::create()); };
}

struct SteadyFrame {
    const char* name;
    Opening opening;
};

const std::vector<SteadyFrame>& steadyFrames() {
    static const std::vector<SteadyFrame> frames = {
        {"LoadingScreen",
         [](Harness& harness) {
             // A next screen it does not know: it stays.
             return fadeTo(harness, Bolo::LoadingScreen::createWithNextScreen("UnknownScreen"));
         }},
        {"MainScreen", [](Harness&) { return true; }},
        {"MainScreenKidsLayout", kidsMainScreen},
        {"MainScreenCountingDown",
         [](Harness& harness) {
             countDowns();
             return fadeTo(harness, Bolo::MainScreen::create());
         }},
        {"SelectLevelScreenFresh", screen<Bolo::SelectLevelScreen>()},
        {"SelectLevelScreenAfterALevel", runScreenAfterALevel},
        {"SelectLevelScreenCardsTutorial", cardsTutorial},
        {"SelectLevelScreenPrizeBoxes", prizeBoxes},
        {"SelectLevelScreenPrizeShown", prizeShown},
        {"ScoreScreen", scoreScreen},
        {"MissionsScreen", missions},
        {"KidsModeLevelsScreen", screen<Bolo::KidsModeLevelsScreen>()},
        {"KidsModeScoreScreen", kidsScoreScreen},
        {"SettingsScreen", screen<Bolo::SettingsScreen>()},
        // Rolled to its end within the settling seconds' first part.
        {"CreditsScreen",
         [](Harness& harness) { return fadeTo(harness, Bolo::CreditsScreen::create(), 30.0); }},
        {"CardEnhancerPopup", cardEnhancer},
        {"CardEnhancerPopupCountingDown", cardEnhancerCountingDown},
        {"CardInfoPopup", cardInfo},
        {"EnergyCardPopup", popupOverMain<Bolo::AndroidCardPopup>()},
        {"DailyRewardPopup", dailyReward},
        {"RankPopup", rankPopup},
        {"RestoreEnergyPopup", popupOverMain<Bolo::RestoreEnergyPopup>()},
        {"LanguagesPopup", popupOverMain<Bolo::LanguagesPopup>()},
        {"WaitingPopup", popupOverMain<Bolo::WaitingPopup>()},
        {"QuitPopup", popupOverMain<Bolo::QuitPopup>()},
        {"RateGamePopup", popupOverMain<Bolo::RateGamePopup>()},
        {"GameCenterPopup",
         [](Harness& harness) {
             return missions(harness) && open(harness, Bolo::GameCenterPopup::create());
         }},
        {"KidsModePopup", popupOverKidsMain<Bolo::KidsModePopup>()},
        {"KidsModeExitPopup", popupOverKidsMain<Bolo::KidsModeExitPopup>()},
        {"TipPopup", popupOverMain<Bolo::TipPopup>()},
        {"PausePopup", popupOverMain<Bolo::PausePopup>()},
        {"VideoWatchedPopup", popupOverMain<Bolo::VideoWatchedPopup>()},
    };
    return frames;
}

void measureSteadyFrame(benchmark::State& state, const Opening& opening) {
    auto harness = bench::launchGame();
    if (harness == nullptr || !opening(*harness)) {
        state.SkipWithError("the game or what is measured cannot open");
        return;
    }
    // Past whatever the first seconds schedule once.
    harness->advance(2.0);
    bench::stepFrames(state, *harness);
    state.counters["nodes"] = static_cast<double>(bench::nodesUnder(*harness->runningScene()));
    state.counters["actions"] =
        static_cast<double>(harness->director().getActionManager()->getNumberOfRunningActions());
}

// Frames of what ends by itself, within its time: `opening` brings it up on the launched
// game, `stillThere` tells after the measured frames that they were all its own.
void measureFramesBeforeTheEnd(benchmark::State& state, const Opening& opening,
                               const std::function<bool(Harness&)>& stillThere) {
    auto harness = bench::launchGame();
    if (harness == nullptr || !opening(*harness)) {
        state.SkipWithError("the game or what is measured cannot open");
        return;
    }
    bench::stepFrames(state, *harness);
    if (!stillThere(*harness)) {
        state.SkipWithError("it ended within the measured frames");
    }
}

template <class T>
bool onStage(Harness& harness) {
    return bench::runningScreen<T>(harness) != nullptr;
}

// The extra-time offer of a level, over the main screen: two seconds of its five-second clock
// running down (the sweep and the hand), after its pop-in.
void BM_SteadyFrame_GoOnPopupClockRunning(benchmark::State& state) {
    eng::RefPtr<Bolo::GoOnPopup> popup;
    measureFramesBeforeTheEnd(
        state,
        [&popup](Harness& harness) {
            popup = Bolo::GoOnPopup::create();
            // Past the launch's late loading.
            harness.advance(2.5);
            return popup != nullptr && open(harness, popup.get(), 1.0);
        },
        [&popup](Harness&) { return popup->getParent() != nullptr; });
}
BENCHMARK(BM_SteadyFrame_GoOnPopupClockRunning)->Unit(benchmark::kMicrosecond)->Iterations(120);

// The first launch's film, two seconds into it. The test driver's stand-in for the platform's
// player queues its clock check anew in every frame (one allocation a frame, not the game's).
void BM_SteadyFrame_IntroScreenFilmPlaying(benchmark::State& state) {
    measureFramesBeforeTheEnd(
        state,
        [](Harness& harness) {
            return replaceWith(harness, Bolo::IntroScreen::create(), 2.0) &&
                   onStage<Bolo::IntroScreen>(harness);
        },
        onStage<Bolo::IntroScreen>);
}
BENCHMARK(BM_SteadyFrame_IntroScreenFilmPlaying)->Unit(benchmark::kMicrosecond)->Iterations(120);

// The splash lasts a second: these frames are within it.
void BM_SteadyFrame_SplashScreen(benchmark::State& state) {
    measureFramesBeforeTheEnd(
        state,
        [](Harness& harness) {
            return replaceWith(harness, Bolo::SplashScreen::create(), 2.0 / 60.0) &&
                   onStage<Bolo::SplashScreen>(harness);
        },
        onStage<Bolo::SplashScreen>);
}
BENCHMARK(BM_SteadyFrame_SplashScreen)->Unit(benchmark::kMicrosecond)->Iterations(40);

[[maybe_unused]] const bool registered = [] {
    for (const SteadyFrame& frame : steadyFrames()) {
        benchmark::RegisterBenchmark(
            (std::string("BM_SteadyFrame_") + frame.name).c_str(),
            [&frame](benchmark::State& state) { measureSteadyFrame(state, frame.opening); })
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
