// The screens and popups that exist, at several screen sizes and in every language: no two
// texts overlap and every text on a plate stays on it (see support/LayoutCheck.h).
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/base/Math.h"
#include "levels/CountdownPopup.h"
#include "levels/GoOnPopup.h"
#include "levels/LevelScreen.h"
#include "levels/PausePopup.h"
#include "levels/TipPopup.h"
#include "levels/VideoWatchedPopup.h"
#include "services/HostMethods.h"
#include "shell/IntroScreen.h"
#include "shell/LanguagesPopup.h"
#include "shell/LoadingScreen.h"
#include "shell/MainScreen.h"
#include "shell/SceneChange.h"
#include "shell/SplashScreen.h"
#include "shell/WaitingPopup.h"
#include "state/GameContext.h"
#include "support/LayoutCheck.h"
#include "support/ShellScenario.h"
#include "tests/support/LevelEntry.h"

namespace scenario {
namespace {

using LayoutParam = std::tuple<eng::Size, const char*>;

class LayoutTest : public ShellScenario, public ::testing::WithParamInterface<LayoutParam> {
protected:
    LaunchSettings settings() const {
        LaunchSettings chosen;
        chosen.frame = std::get<0>(GetParam());
        chosen.profile.selectedLanguage = std::get<1>(GetParam());
        return chosen;
    }

    void expectLaidOut(const std::string& what) {
        ASSERT_NE(runningScene(), nullptr) << what;
        EXPECT_EQ(LayoutCheck(*runningScene()).problems(), std::vector<std::string>{}) << what;
    }

    // Shows the popup on the running scene and lets its entrance finish.
    template <class T>
    eng::RefPtr<T> open(T* popup, double settle = 1.0) {
        eng::RefPtr<T> shown(popup);
        popup->show(runningScene(), true);
        advance(settle);
        return shown;
    }

    // Into the first slot of the run that plays `levelName`, past the loading screen.
    Bolo::LevelScreen* enter(const std::string& levelName) {
        const int slot = testsupport::slotPlaying(levelName);
        if (slot < 0) {
            ADD_FAILURE() << "no slot plays " << levelName;
            return nullptr;
        }
        return testsupport::enterLevelAtSlot(harness(), slot);
    }

    // The extra-time offer as the level opens it, popped in.
    eng::RefPtr<Bolo::GoOnPopup> offer() {
        eng::RefPtr<Bolo::GoOnPopup> popup(Bolo::GoOnPopup::create());
        popup->setShowAnimationDuration(0.5f);
        popup->show(runningScene(), true);
        Bolo::GameContext::shared()->setGoOnPopupCount(
            Bolo::GameContext::shared()->getGoOnPopupCount() + 1);
        advance(0.75);
        return popup;
    }
};

TEST_P(LayoutTest, SplashAndIntro) {
    launch(settings());
    ASSERT_NE(screen<Bolo::SplashScreen>(), nullptr);
    expectLaidOut("splash");
    advance(1.1);
    ASSERT_NE(screen<Bolo::IntroScreen>(), nullptr);
    expectLaidOut("intro");
}

TEST_P(LayoutTest, MainScreenAndItsPopups) {
    launchToMainScreen(settings());
    ASSERT_NE(screen<Bolo::MainScreen>(), nullptr);
    expectLaidOut("main screen");

    eng::RefPtr<Bolo::LanguagesPopup> languages = open(Bolo::LanguagesPopup::create());
    expectLaidOut("languages popup");
    languages->hide(false);
    step();

    open(Bolo::WaitingPopup::create(), 0.1)->hide(false);
    expectLaidOut("waiting popup");

    Bolo::replaceSceneWithFade(Bolo::LoadingScreen::createWithNextScreen("UnknownScreen"));
    advance(1.0);
    ASSERT_NE(screen<Bolo::LoadingScreen>(), nullptr);
    expectLaidOut("loading screen");
}

TEST_P(LayoutTest, DoubleTapLevelAndItsPopups) {
    launchToMainScreen(settings());
    ASSERT_NE(enter("DoubleVindlet"), nullptr);
    expectLaidOut("double-tap level");

    open(Bolo::TipPopup::create())->hide(false);
    expectLaidOut("tip popup");
    step();
    open(Bolo::PausePopup::create())->hide(false);
    expectLaidOut("pause popup");
    step();
    open(Bolo::CountdownPopup::create(), 0.2)->hide(false);
    expectLaidOut("countdown popup");
    step();

    // A later offer of the run: gems only.
    Bolo::GameContext::shared()->setGoOnPopupCount(2);
    eng::RefPtr<Bolo::GoOnPopup> popup = offer();
    ASSERT_FALSE(popup->hasVideoOption());
    expectLaidOut("extra-time offer for gems");
}

TEST_P(LayoutTest, SumoLevelTheVideoOfferAndItsMessages) {
    launchToMainScreen(settings());
    host().offerEveryMethod();
    host().setAnswer(LL::HostMethods::hasVideo, LL::HostResult{true});
    ASSERT_NE(enter("BossSumo"), nullptr);
    expectLaidOut("sumo level");

    Bolo::GameContext::shared()->setGoOnPopupCount(0);
    eng::RefPtr<Bolo::GoOnPopup> popup = offer();
    ASSERT_TRUE(popup->hasVideoOption());
    expectLaidOut("extra-time offer with a video");

    for (int type = 0; type <= 4; ++type) {
        eng::RefPtr<Bolo::VideoWatchedPopup> message(Bolo::VideoWatchedPopup::create());
        message->setPopupType(type);
        open(message.get());
        // Its board hides the offer below it.
        EXPECT_EQ(LayoutCheck(*message).problems(), std::vector<std::string>{})
            << "video message of type " << type;
        message->hide(false);
        step();
    }
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, LayoutTest,
                         ::testing::Combine(::testing::Values(eng::Size(1136.0f, 640.0f),
                                                              eng::Size(2048.0f, 1536.0f),
                                                              eng::Size(800.0f, 480.0f)),
                                            ::testing::Values("ko", "zh-Hans", "ja", "pt-br", "pt",
                                                              "es", "de", "it", "fr", "ru", "en")),
                         [](const ::testing::TestParamInfo<LayoutParam>& param) {
                             const eng::Size& size = std::get<0>(param.param);
                             std::string name = std::to_string(static_cast<int>(size.width)) + "x" +
                                                std::to_string(static_cast<int>(size.height)) +
                                                "_" + std::get<1>(param.param);
                             for (char& c : name) {
                                 if (c == '-') {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

}  // namespace
}  // namespace scenario
