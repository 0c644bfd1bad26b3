// The energy refill popup: out of cakes after a start, behind the header's energy button, the
// reminder of the full refill, the gems refill, the video's twenty cakes and the close.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/GafAnimation.h"
#include "engine/nodes/Sprite.h"
#include "flow/MainScreen.h"
#include "flow/SelectLevelScreen.h"
#include "host/HostMethods.h"
#include "levels/VideoWatchedPopup.h"
#include "services/AdSupersonicCallbacks.h"
#include "services/SuperSonicManagerWatchVideoEvent.h"
#include "shell/LabelNode.h"
#include "shell/LoadingScreen.h"
#include "shell/PushButton.h"
#include "state/GameContext.h"
#include "state/RestoreEnergyPopup.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

using VideoStatus = LL::SuperSonicManagerWatchVideoEvent::WatchVideoStatus;

class RestoreEnergyPopupTest : public ShellScenario {
protected:
    // On the main screen with the services answering and one cake left, spent as a level start
    // spends it; `gems` in the purse and `video` whether the network has a video ready.
    void outOfCakes(int gems, bool video = false) {
        LaunchSettings settings;
        settings.profile.gemsCount = gems;
        launchToMainScreen(settings);
        host().offerEveryMethod();
        host().setAnswer(LL::HostMethods::hasVideo, LL::HostResult{video});
        host().clearCalls();
        context().setEnergyCount(1, true);
        context().subEnergy(true);
    }

    // The header's energy button, tapped, and the popup popped in.
    Bolo::RestoreEnergyPopup* openFromHeader() {
        Bolo::MainScreen* main = screen<Bolo::MainScreen>();
        EXPECT_TRUE(main->getButtonEnergy()->isTouchEnabled());
        harness().tap(main->getButtonEnergy());
        advance(1.0);
        return popup();
    }

    Bolo::RestoreEnergyPopup* popup() const { return screen<Bolo::RestoreEnergyPopup>(); }
    Bolo::GameContext& context() { return *Bolo::GameContext::shared(); }

    void videoEnds(VideoStatus status) {
        harness().eventDispatcher().dispatchEvent(
            LL::SuperSonicManagerWatchVideoEvent::create(status));
        advance(1.0);
    }
};

TEST_F(RestoreEnergyPopupTest, TheLastCakeSchedulesTheReminderAndTheHeaderOpensThePopup) {
    outOfCakes(0);
    EXPECT_EQ(context().getEnergyCount(), 0);
    EXPECT_EQ(host().scheduledNotifications(),
              std::vector<std::string>{Bolo::GameContext::kEnergyNotificationName});

    Bolo::RestoreEnergyPopup* shown = openFromHeader();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getTitleLabel()->getString(), "Out of cakes!");
    // The cap of 25 and the five of the energy card a returning player holds.
    EXPECT_EQ(shown->getCapLabel()->getString(), "30");
    EXPECT_FALSE(shown->hasVideoOption());
    EXPECT_EQ(analyticsEvents(), std::vector<std::string>{"energy_popup_open"});
}

TEST_F(RestoreEnergyPopupTest, TenGemsFillTheCakesToTheCapAndCancelTheReminder) {
    outOfCakes(10);
    Bolo::RestoreEnergyPopup* shown = openFromHeader();
    ASSERT_NE(shown, nullptr);
    harness().tap(shown->getGemsButton());
    harness().tap(shown->getGemsButton());
    advance(1.0);
    EXPECT_EQ(context().getEnergyCount(), 30);
    EXPECT_EQ(context().getGemsCount(), 0);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(host().scheduledNotifications().empty());
    EXPECT_FALSE(context().getEnergyRestoreIsProcessed());
}

TEST_F(RestoreEnergyPopupTest, TooFewGemsChangeNothingAndThePopupStays) {
    outOfCakes(9);
    Bolo::RestoreEnergyPopup* shown = openFromHeader();
    harness().tap(shown->getGemsButton());
    advance(1.0);
    EXPECT_EQ(context().getEnergyCount(), 0);
    EXPECT_EQ(context().getGemsCount(), 9);
    EXPECT_EQ(popup(), shown);
}

TEST_F(RestoreEnergyPopupTest, AWatchedVideoGivesTwentyCakes) {
    outOfCakes(0, true);
    eng::RefPtr<Bolo::RestoreEnergyPopup> shown(openFromHeader());
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->hasVideoOption());
    // Before any request the popup takes no video's outcome.
    videoEnds(VideoStatus::Watched);
    EXPECT_EQ(context().getEnergyCount(), 0);

    harness().tap(shown->getVideoButton());
    EXPECT_EQ(host().callCount("watchVideo"), 1u);
    EXPECT_FALSE(shown->getGemsButton()->isEnabled());
    videoEnds(VideoStatus::Playing);
    videoEnds(VideoStatus::Watched);
    EXPECT_EQ(context().getEnergyCount(), 20);
    EXPECT_EQ(popup(), nullptr);
    ASSERT_NE(screen<Bolo::VideoWatchedPopup>(), nullptr);
    const std::vector<std::string> events = analyticsEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "energy_popup_use_video"), events.end());
}

TEST_F(RestoreEnergyPopupTest, ASkippedVideoGivesNothingAndTheGemsButtonComesBack) {
    outOfCakes(0, true);
    Bolo::RestoreEnergyPopup* shown = openFromHeader();
    harness().tap(shown->getVideoButton());
    videoEnds(VideoStatus::Cancelled);
    EXPECT_EQ(context().getEnergyCount(), 0);
    EXPECT_TRUE(shown->getGemsButton()->isEnabled());
    EXPECT_FALSE(shown->isVideoRequested());
    EXPECT_EQ(popup(), shown);
    EXPECT_NE(screen<Bolo::VideoWatchedPopup>(), nullptr);
}

// The player closes the popup while the network plays its video; the host's answers arrive
// afterwards, through its own thread. The closed popup, whether something still holds it or it
// is already freed, takes none of them.
class ClosedDuringVideoTest : public RestoreEnergyPopupTest,
                              public ::testing::WithParamInterface<bool> {};

TEST_P(ClosedDuringVideoTest, TheClosedPopupTakesNoAnswer) {
    outOfCakes(0, true);
    eng::RefPtr<Bolo::RestoreEnergyPopup> shown(openFromHeader());
    ASSERT_NE(shown, nullptr);
    harness().tap(shown->getVideoButton());
    ASSERT_EQ(host().callCount("watchVideo"), 1u);
    host().runOnHostThread(&LL::AdSupersonicCallbacks::startedCallback);
    host().joinHostThreads();
    step();

    harness().tap(shown->getCloseButton());
    if (!GetParam()) {
        shown.reset();
    }
    advance(1.0);
    ASSERT_EQ(popup(), nullptr);

    for (void (*answer)() : {&LL::AdSupersonicCallbacks::rewardedCallback,
                             &LL::AdSupersonicCallbacks::closedCallback}) {
        host().runOnHostThread(answer);
        host().joinHostThreads();
        step();
    }
    advance(1.0);
    EXPECT_EQ(context().getEnergyCount(), 0);
    EXPECT_EQ(screen<Bolo::VideoWatchedPopup>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Popup, ClosedDuringVideoTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "HeldAfterClosing" : "FreedAfterClosing";
                         });

// The whole way: the frog, the run screen, a start with the last cake that schedules the
// reminder and loads the level, then a run screen's start without cakes that opens the popup
// instead.
TEST_F(RestoreEnergyPopupTest, FromTheFrogTheLastCakeStartsALevelAndThenThePopupOpens) {
    launchToMainScreen();
    host().offerEveryMethod();
    advance(2.0);
    context().setEnergyCount(1, true);
    harness().tap(screen<Bolo::MainScreen>()->getFrogBody());
    advance(1.5);
    Bolo::SelectLevelScreen* run = screen<Bolo::SelectLevelScreen>();
    ASSERT_NE(run, nullptr);

    harness().tap(run->getHelpAnimation());
    step();
    EXPECT_EQ(context().getEnergyCount(), 0);
    EXPECT_EQ(host().scheduledNotifications(),
              std::vector<std::string>{Bolo::GameContext::kEnergyNotificationName});
    auto* loading = screen<Bolo::LoadingScreen>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getNextScreenName(), "LevelScreen");

    // The level loads; then back on a run screen with no cake left.
    advance(2.0);
    harness().director().replaceScene(Bolo::SelectLevelScreen::create()->scene());
    advance(1.0);
    run = screen<Bolo::SelectLevelScreen>();
    ASSERT_NE(run, nullptr);
    context().setEnergyCount(0, true);
    harness().tap(run->getHelpAnimation());
    advance(1.0);
    EXPECT_EQ(screen<Bolo::SelectLevelScreen>(), run);
    EXPECT_NE(popup(), nullptr);
}

class RestoreEnergyPopupCloseTest : public RestoreEnergyPopupTest,
                                    public ::testing::WithParamInterface<bool> {};

TEST_P(RestoreEnergyPopupCloseTest, ClosesAndLogsTheClose) {
    outOfCakes(0);
    Bolo::RestoreEnergyPopup* shown = openFromHeader();
    ASSERT_NE(shown, nullptr);
    if (GetParam()) {
        harness().pressBack();
    } else {
        harness().tap(shown->getCloseButton());
    }
    advance(1.0);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_NE(screen<Bolo::MainScreen>(), nullptr);
    EXPECT_EQ(analyticsEvents().back(), "energy_popup_close");
    EXPECT_EQ(context().getEnergyCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, RestoreEnergyPopupCloseTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "BackKey" : "CloseButton";
                         });

}  // namespace
}  // namespace scenario
