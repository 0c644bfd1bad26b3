// The missions screen through real touches: rows in the order of their states, a step reached
// in a level claimed for its reward, the mission moving on, and the game-services popup it
// opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/CandyShopSolver.h"
#include "engine/ui/ScrollView.h"
#include "flow/GameCenterPopup.h"
#include "flow/MainScreen.h"
#include "flow/MissionHolder.h"
#include "flow/MissionsScreen.h"
#include "host/HostMethods.h"
#include "services/SavedGamesHelperCallbacks.h"
#include "services/VindletActivityCallbacks.h"
#include "shell/LabelNode.h"
#include "shell/LoadingScreen.h"
#include "shell/PushButton.h"
#include "shell/SceneChange.h"
#include "shell/WaitingPopup.h"
#include "state/Card.h"
#include "state/GameContext.h"
#include "state/Mission.h"
#include "support/GridLevelScenario.h"

namespace scenario {
namespace {

using Bolo::Mission;
using Bolo::MissionHolder;
using Bolo::MissionsScreen;

constexpr int kLevelsMission = 1;
constexpr int kFriendsMission = 3;
constexpr int kBoxesMission = 4;
constexpr int kCandyMission = 12;
constexpr const char* kCandyFirstAchievement = "CgkIhtXq5fMbEAIQAz";

class MissionsScreenTest : public GridLevelScenario {
protected:
    // From the main screen through its missions button and the loading screen.
    MissionsScreen* openFromMainScreen() {
        Bolo::MainScreen* main = screen<Bolo::MainScreen>();
        if (main == nullptr) {
            Bolo::replaceSceneWithFade(Bolo::MainScreen::create());
            advance(1.5);
            main = screen<Bolo::MainScreen>();
        }
        if (main == nullptr) {
            ADD_FAILURE() << "no main screen";
            return nullptr;
        }
        harness().tap(main->getMissionsButton());
        advance(2.0);
        return screen<MissionsScreen>();
    }

    MissionsScreen* open() {
        launchToMainScreen();
        return openFromMainScreen();
    }

    static Mission stored(int type) {
        for (const Mission& mission : context()->getMissionsProgressVector()) {
            if (mission.getMissionType() == type) {
                return mission;
            }
        }
        ADD_FAILURE() << "no mission of type " << type;
        return Mission();
    }

    // The row's claim button, scrolled into view first.
    void claim(MissionsScreen& missions, int type) {
        MissionHolder* holder = missions.holderOfType(type);
        ASSERT_NE(holder, nullptr);
        ASSERT_TRUE(holder->claimButton->isVisible());
        const auto& holders = missions.getHolders();
        const auto index = std::find(holders.begin(), holders.end(), holder) - holders.begin();
        missions.getScrollView()->jumpToPercentVertical(100.0f * static_cast<float>(index) /
                                                        static_cast<float>(holders.size()));
        step();
        harness().tap(holder->claimButton);
        step();
    }

    static std::vector<int> typesShown(const MissionsScreen& missions) {
        std::vector<int> types;
        for (const MissionHolder* holder : missions.getHolders()) {
            types.push_back(holder->getMission().getMissionType());
        }
        return types;
    }

    std::vector<std::string> achievementReports() {
        std::vector<std::string> reports;
        for (const auto& call : host().callsTo("setProgressAchievement")) {
            reports.push_back(LL::TestHost::describe(call));
        }
        return reports;
    }

    std::size_t count(const std::vector<std::string>& events, const std::string& event) const {
        return static_cast<std::size_t>(std::count(events.begin(), events.end(), event));
    }
};

TEST_F(MissionsScreenTest, AStepReachedInALevelIsClaimedForItsGemsAndTheMissionMovesOn) {
    host().offerEveryMethod();
    ASSERT_NE(enterLevelWithGrids("CandyShop", {3, 3}), nullptr);
    ASSERT_EQ(stored(kCandyMission).getMissionState(), Mission::kInProgress);
    const Bolo::SolveResult result = Bolo::CandyShopSolver().solve(harness());
    ASSERT_TRUE(result) << result.problem;
    const int popped = stored(kCandyMission).getMissionProgress();
    ASSERT_GE(popped, 20) << "two shelves of group 3 hold at least 28 candies";
    EXPECT_EQ(stored(kCandyMission).getMissionState(), Mission::kReadyToClaim);
    // The host heard the first step's achievement reached.
    const std::string reached =
        "\"" + std::string(kCandyFirstAchievement) + "\", " + std::to_string(popped) + ", 20)";
    const std::vector<std::string> reports = achievementReports();
    EXPECT_TRUE(std::any_of(
        reports.begin(), reports.end(),
        [&reached](const std::string& r) { return r.find(reached) != std::string::npos; }))
        << "no report ending in " << reached;
    // The level hands over to the run screen.
    advance(3.0);

    MissionsScreen* missions = openFromMainScreen();
    ASSERT_NE(missions, nullptr);
    ASSERT_FALSE(typesShown(*missions).empty());
    EXPECT_EQ(typesShown(*missions).front(), kCandyMission) << "a ready mission comes first";
    MissionHolder* row = missions->holderOfType(kCandyMission);
    EXPECT_FALSE(row->rewardArea->isVisible());
    EXPECT_EQ(row->progressLabel->getString(), std::to_string(popped) + "/20");

    const int gems = context()->getGemsCount();
    const std::string shownBefore = missions->getGemsLabel()->getString();
    clearSounds();
    claim(*missions, kCandyMission);
    // The balance holds the reward at once; the header counts it up as the gems arrive.
    EXPECT_EQ(context()->getGemsCount(), gems + 10);
    EXPECT_EQ(missions->getGemsLabel()->getString(), shownBefore);
    EXPECT_FALSE(missions->getScrollView()->isEnabled());
    advance(1.0);
    EXPECT_EQ(missions->getGemsLabel()->getString(), std::to_string(gems + 10));
    EXPECT_TRUE(missions->getScrollView()->isEnabled());
    const std::vector<std::string> sounds = effectsPlayed();
    EXPECT_EQ(count(sounds, "prize_gems_claim.ogg"), 10u);
    EXPECT_EQ(count(sounds, "achievement_claim.ogg"), 1u);

    // On to the second step, which the popped candies do not reach.
    const Mission next = stored(kCandyMission);
    EXPECT_EQ(next.getMissionStep(), 1);
    EXPECT_EQ(next.getMissionState(), Mission::kInProgress);
    EXPECT_EQ(row->progressLabel->getString(), std::to_string(popped) + "/100");
    EXPECT_TRUE(row->rewardArea->isVisible());
    EXPECT_FALSE(row->claimButton->isVisible());

    // The claim is stored: a new launch shows the mission at its second step.
    relaunchToMainScreen();
    EXPECT_EQ(stored(kCandyMission).getMissionStep(), 1);
    EXPECT_EQ(stored(kCandyMission).getMissionProgress(), popped);
}

// The main screen's badge counts the ready missions; claiming the only one takes it away.
TEST_F(MissionsScreenTest, ACardRewardGoesToTheExtraCardsAndTheBadgeGoes) {
    launchToMainScreen();
    context()->setProgressToMission(kLevelsMission, 12, true);
    ASSERT_EQ(context()->missionsToClaimCount(), 1);
    advance(1.5);
    EXPECT_EQ(harness().findBySpriteFrame("missions_counter.png").size(), 1u);
    MissionsScreen* missions = openFromMainScreen();
    ASSERT_NE(missions, nullptr);
    claim(*missions, kLevelsMission);
    advance(1.5);
    // Reward type 2 is the extra-energy card, of the step's reward as its level.
    const std::vector<Bolo::Card> extras = context()->getCollectedExtraCardsVector();
    EXPECT_TRUE(std::any_of(extras.begin(), extras.end(), [](const Bolo::Card& card) {
        return card.getCardType() == 101 && card.getCardLevel() == 1;
    }));
    EXPECT_EQ(stored(kLevelsMission).getMissionStep(), 1);
    EXPECT_EQ(missions->holderOfType(kLevelsMission)->progressLabel->getString(), "12/50");

    // A second claim reaching the row (a press that was under way as the row changed) pays
    // nothing more: the stored step is no longer ready.
    const std::size_t extrasAfterClaim = context()->getCollectedExtraCardsVector().size();
    const int gems = context()->getGemsCount();
    missions->claimAction(missions->holderOfType(kLevelsMission)->claimButton);
    advance(1.5);
    EXPECT_EQ(context()->getCollectedExtraCardsVector().size(), extrasAfterClaim);
    EXPECT_EQ(context()->getGemsCount(), gems);
    EXPECT_EQ(stored(kLevelsMission).getMissionStep(), 1);
    EXPECT_EQ(stored(kLevelsMission).getMissionState(), Mission::kInProgress);

    harness().pressBack();
    advance(3.0);
    ASSERT_NE(screen<Bolo::MainScreen>(), nullptr);
    EXPECT_EQ(context()->missionsToClaimCount(), 0);
    EXPECT_TRUE(harness().findBySpriteFrame("missions_counter.png").empty());
}

// Progress beyond the next target leaves the mission ready at its next step; the last step
// finishes it, and nothing counts for it any more.
TEST_F(MissionsScreenTest, ClaimingStepByStepUpToTheLastOne) {
    launchToMainScreen();
    context()->addProgressToMission(kBoxesMission, 25, true);
    context()->setMissionStep(kFriendsMission, 3);
    context()->setProgressToMission(kFriendsMission, 10, true);
    MissionsScreen* missions = openFromMainScreen();
    ASSERT_NE(missions, nullptr);
    const int gems = context()->getGemsCount();

    claim(*missions, kBoxesMission);
    EXPECT_EQ(stored(kBoxesMission).getMissionStep(), 1);
    EXPECT_EQ(stored(kBoxesMission).getMissionState(), Mission::kReadyToClaim) << "25 covers 20";
    advance(0.1);
    claim(*missions, kBoxesMission);
    EXPECT_EQ(stored(kBoxesMission).getMissionStep(), 2);
    EXPECT_EQ(stored(kBoxesMission).getMissionState(), Mission::kInProgress);
    advance(1.5);
    // Two flights at once: the header ends on the whole balance.
    EXPECT_EQ(context()->getGemsCount(), gems + 10 + 20);
    EXPECT_EQ(missions->getGemsLabel()->getString(), std::to_string(gems + 30));
    EXPECT_EQ(missions->getGemsInFlight(), 0);

    claim(*missions, kFriendsMission);
    EXPECT_EQ(stored(kFriendsMission).getMissionState(), Mission::kFinished);
    MissionHolder* done = missions->holderOfType(kFriendsMission);
    EXPECT_TRUE(done->doneIcon->isVisible());
    EXPECT_FALSE(done->progressLabel->isVisible());
    EXPECT_FALSE(done->rewardArea->isVisible());
    EXPECT_FALSE(done->claimButton->isVisible());
    context()->setProgressToMission(kFriendsMission, 50, true);
    EXPECT_EQ(stored(kFriendsMission).getMissionProgress(), 10);
    EXPECT_EQ(context()->getGemsCount(), gems + 30 + 50);
}

// Each of the ten flying copies moves a tenth of the reward on the header as it arrives, while
// the balance holds all of it from the claim on.
TEST_F(MissionsScreenTest, TheHeaderCountsUpATenthOfTheRewardPerArrivingGem) {
    launchToMainScreen();
    context()->setMissionStep(kBoxesMission, 1);
    context()->addProgressToMission(kBoxesMission, 20, true);
    MissionsScreen* missions = openFromMainScreen();
    ASSERT_NE(missions, nullptr);
    ASSERT_EQ(context()->getMissionReward(stored(kBoxesMission)), 20);
    const int gems = context()->getGemsCount();
    claim(*missions, kBoxesMission);
    EXPECT_EQ(context()->getGemsCount(), gems + 20);
    // Frame by frame over the flight: every value the header shows, in order.
    std::vector<std::string> shown = {missions->getGemsLabel()->getString()};
    for (int frame = 0; frame < 60; ++frame) {
        step();
        if (missions->getGemsLabel()->getString() != shown.back()) {
            shown.push_back(missions->getGemsLabel()->getString());
        }
    }
    std::vector<std::string> expected = {std::to_string(gems)};
    for (int arrivals = 1; arrivals <= MissionsScreen::kFlyingGems; ++arrivals) {
        expected.push_back(std::to_string(gems + 2 * arrivals));
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(MissionsScreenTest, RowsShowReadyThenInProgressThenFinishedEachByPriority) {
    launchToMainScreen();
    context()->setMissionState(kFriendsMission, Mission::kFinished);
    context()->setProgressToMission(kCandyMission, 20, true);
    context()->setProgressToMission(kLevelsMission, 10, true);
    MissionsScreen* missions = openFromMainScreen();
    ASSERT_NE(missions, nullptr);
    const std::vector<int> types = typesShown(*missions);
    ASSERT_EQ(types.size(), 18u);
    // Ready: 1 (priority 1), 12 (12); in progress by priority; finished: 3.
    EXPECT_EQ(types.front(), kLevelsMission);
    EXPECT_EQ(types[1], kCandyMission);
    EXPECT_EQ(types[2], 5) << "priority 2";
    EXPECT_EQ(types[3], 8) << "priority 3";
    EXPECT_EQ(types.back(), kFriendsMission);
    // Each row below the one before, by 1.1 row heights.
    const float pitch =
        missions->getHolders()[0]->getPositionY() - missions->getHolders()[1]->getPositionY();
    EXPECT_NEAR(pitch, 1.1f * missions->getHolders()[0]->getContentSize().height, 0.5f);

    // Rows below the view are hidden until scrolled to; those scrolled past hide again.
    const std::vector<MissionHolder*>& holders = missions->getHolders();
    EXPECT_TRUE(holders.front()->isVisible());
    EXPECT_FALSE(holders.back()->isVisible());
    missions->getScrollView()->jumpToBottom();
    step();
    EXPECT_FALSE(holders.front()->isVisible());
    EXPECT_TRUE(holders.back()->isVisible());
}

TEST_F(MissionsScreenTest, TheHomeButtonAndTheBackKeyGoHomeThroughTheLoadingScreen) {
    MissionsScreen* missions = open();
    ASSERT_NE(missions, nullptr);
    EXPECT_FALSE(missions->getButtonEnergy()->isVisible());
    harness().pressBack();
    step();
    finishTransition();
    Bolo::LoadingScreen* loading = screen<Bolo::LoadingScreen>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getNextScreenName(), "MainScreen");
    advance(2.0);

    missions = openFromMainScreen();
    ASSERT_NE(missions, nullptr);
    harness().tap(missions->getHomeButton());
    advance(2.0);
    EXPECT_NE(screen<Bolo::MainScreen>(), nullptr);
}

// Signed out, the game-services button signs in first; the popup opens only on success.
TEST_F(MissionsScreenTest, SignedOutTheGameServicesButtonSignsInFirst) {
    for (const bool failed : {true, false}) {
        SCOPED_TRACE(failed ? "a failed sign-in" : "a sign-in");
        MissionsScreen* missions = failed ? open() : openFromMainScreen();
        ASSERT_NE(missions, nullptr);
        host().offerEveryMethod();
        const std::size_t attempts =
            count(analyticsEvents(), "PGS login attempt source=button_pressed");
        harness().tap(missions->getGameServicesButton());
        step();
        EXPECT_EQ(count(analyticsEvents(), "PGS login attempt source=button_pressed"),
                  attempts + 1);
        EXPECT_EQ(screen<Bolo::GameCenterPopup>(), nullptr);

        host().runOnHostThread(
            [failed] { LL::VindletActivityCallbacks::authenticateCallback(failed); });
        host().joinHostThreads();
        advance(1.0);
        EXPECT_EQ(count(analyticsEvents(), "PGS login success source=button_pressed"),
                  failed ? 0u : 1u);
        EXPECT_EQ(screen<Bolo::GameCenterPopup>() != nullptr, !failed);
        if (failed) {
            harness().pressBack();
            advance(2.0);
        }
    }
    EXPECT_EQ(host().callCount("authenticate"), 2u);
}

class GameCenterPopupTest : public MissionsScreenTest {
protected:
    Bolo::GameCenterPopup* openSignedIn() {
        MissionsScreen* missions = open();
        if (missions == nullptr) {
            return nullptr;
        }
        host().offerEveryMethod();
        host().setAnswer(LL::HostMethods::isAuthenticated, LL::HostResult{true});
        clearSounds();
        harness().tap(missions->getGameServicesButton());
        advance(1.0);
        return screen<Bolo::GameCenterPopup>();
    }

    int waitingPopups() const { return static_cast<int>(countOf<Bolo::WaitingPopup>()); }

    template <class T>
    std::size_t countOf() const {
        std::size_t found = 0;
        for (const auto& child : runningScene()->getChildren()) {
            found += dynamic_cast<T*>(child.get()) != nullptr ? 1 : 0;
        }
        return found;
    }
};

TEST_F(GameCenterPopupTest, AchievementsAndLeaderboardsOpenTheHostsPages) {
    Bolo::GameCenterPopup* popup = openSignedIn();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(count(effectsPlayed(), "popup_in.ogg"), 1u);
    harness().tap(popup->getAchievementsButton());
    step();
    harness().tap(popup->getLeaderboardsButton());
    step();
    EXPECT_EQ(host().callCount("showAchievements"), 1u);
    EXPECT_EQ(host().callCount("showLeaderboards"), 1u);
    const std::vector<std::string> events = analyticsEvents();
    EXPECT_EQ(count(events, "PGS go to achievements"), 1u);
    EXPECT_EQ(count(events, "PGS go to leaderboards"), 1u);

    harness().pressBack();
    advance(1.0);
    EXPECT_EQ(screen<Bolo::GameCenterPopup>(), nullptr);
    EXPECT_NE(screen<MissionsScreen>(), nullptr) << "the back key closed only the popup";
}

TEST_F(GameCenterPopupTest, APickedSavedGameWaitsForItsSynchronisation) {
    Bolo::GameCenterPopup* popup = openSignedIn();
    ASSERT_NE(popup, nullptr);
    // The slot stays open until the test lets the synchronisation finish.
    host().setAnswer(LL::HostMethods::synchronize);
    harness().tap(popup->getSavedGamesButton());
    step();
    EXPECT_EQ(host().callCount("showSaves"), 1u);
    EXPECT_EQ(count(analyticsEvents(), "PGS go to saved games"), 1u);
    EXPECT_EQ(waitingPopups(), 0) << "nothing picked yet";

    host().runOnHostThread([] { LL::SavedGamesHelperCallbacks::showSavesCallback(true); });
    host().joinHostThreads();
    advance(0.5);
    EXPECT_EQ(waitingPopups(), 1);
    host().runOnHostThread([] { LL::SavedGamesHelperCallbacks::syncFinishedCallback(true); });
    host().joinHostThreads();
    advance(1.0);
    EXPECT_EQ(waitingPopups(), 0);
    EXPECT_EQ(popup->getWaitingPopup(), nullptr);
}

TEST_F(GameCenterPopupTest, ClosingTheSavedGamesWithoutPickingShowsNoWaitingPopup) {
    Bolo::GameCenterPopup* popup = openSignedIn();
    ASSERT_NE(popup, nullptr);
    harness().tap(popup->getSavedGamesButton());
    step();
    host().runOnHostThread([] { LL::SavedGamesHelperCallbacks::showSavesCallback(false); });
    host().joinHostThreads();
    advance(1.0);
    EXPECT_EQ(waitingPopups(), 0);
    EXPECT_EQ(popup->getWaitingPopup(), nullptr);
    // The button works again.
    harness().tap(popup->getSavedGamesButton());
    step();
    EXPECT_EQ(host().callCount("showSaves"), 2u);
}

// Signed out again meanwhile: the saved games sign in first, and a failed sign-in leaves the
// button working.
TEST_F(GameCenterPopupTest, AFailedSignInForTheSavedGamesLeavesTheButtonWorking) {
    Bolo::GameCenterPopup* popup = openSignedIn();
    ASSERT_NE(popup, nullptr);
    host().setAnswer(LL::HostMethods::isAuthenticated, LL::HostResult{false});
    for (int press = 1; press <= 2; ++press) {
        harness().tap(popup->getSavedGamesButton());
        step();
        EXPECT_EQ(host().callCount("authenticate"), static_cast<std::size_t>(press));
        host().runOnHostThread([] { LL::VindletActivityCallbacks::authenticateCallback(true); });
        host().joinHostThreads();
        advance(0.5);
    }
    EXPECT_EQ(host().callCount("showSaves"), 0u);
    EXPECT_EQ(waitingPopups(), 0);
}

}  // namespace
}  // namespace scenario
