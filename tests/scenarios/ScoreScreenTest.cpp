// The score screen at the end of a run: the score and its count-up, the best score, the rank
// settled on the bar with the new-rank popup, the ways out, sharing and the friends' strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/LevelEntry.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "flow/MainScreen.h"
#include "flow/MissionsScreen.h"
#include "flow/ScoreScreen.h"
#include "host/HostMethods.h"
#include "levels/GoOnPopup.h"
#include "services/VindletActivityCallbacks.h"
#include "shell/LabelNode.h"
#include "shell/LoadingScreen.h"
#include "shell/PushButton.h"
#include "shell/SceneChange.h"
#include "shell/WaitingPopup.h"
#include "state/GameContext.h"
#include "state/Mission.h"
#include "state/RankBar.h"
#include "state/RankPopup.h"
#include "support/ScenarioTestLevel.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

using Bolo::ScoreScreen;

// The whole count-up with its pauses (about three seconds), the rank bar's entrance and its
// settlement.
constexpr double kCountUpSeconds = 3.7;

// Starts the tests on the main screen with no missions, and gives them a way to open the score
// screen for a run of a chosen length. The run's length, rank and rank points live in the shared
// game context, so a test sets them before the screen is created and reads the settled values back
// from there. Unless a test sets another rank, the run is scored at rank 1.
class ScoreScreenTest : public ShellScenario {
protected:
    void SetUp() override {
        ShellScenario::SetUp();
        launchToMainScreen();
        host().setAnswer(LL::HostMethods::logEvent);
        host().setAnswer(LL::HostMethods::logEventWithParameters);
        // No mission can become claimable: the replay button stays the new run.
        context()->clearMissionsProgressVector();
        // Saved after the clearing, so that the stored progress is the emptied one too.
        context()->saveMissionsProgress();
    }

    Bolo::GameContext* context() { return Bolo::GameContext::shared(); }

    // The screen of a run that won `levels` levels, faded in.
    ScoreScreen* open(int levels) {
        // create() takes no arguments: the screen learns the run's length from the context, so the
        // number has to be set first.
        context()->setCurrentLevelNumber(levels);
        Bolo::replaceSceneWithFade(ScoreScreen::create());
        step();
        // Past the fade, the score screen is the running one. The count-up has barely begun here,
        // which the tests of its early ticks and of leaving early depend on.
        finishTransition();
        return screen<ScoreScreen>();
    }

    // The points count towards the maximum of the given rank (100 at rank 1, 200 at rank 2, 300 at
    // rank 3), so the two belong together.
    void setRank(int rank, int progress) {
        context()->setRank(rank);
        context()->setCurrentRankProgress(progress);
    }

    // Looks for the exact event name in the first argument of the recorded logEvent calls. Events
    // sent with parameters go through another host method and are not found here.
    bool logged(const std::string& event) {
        for (const LL::TestHost::Call& call : host().callsTo("logEvent")) {
            if (std::get<std::string>(call.arguments.at(0)) == event) {
                return true;
            }
        }
        return false;
    }

    bool played(const std::string& effect) const {
        const std::vector<std::string> effects = effectsPlayed();
        return std::any_of(effects.begin(), effects.end(), [&effect](const std::string& file) {
            // Matches from the start of the file name up to the dot, so the extension doesn't
            // matter and "star1" would not match a "star10" file.
            return file.rfind(effect + ".", 0) == 0;
        });
    }

    Bolo::RankPopup* rankPopup() const { return screen<Bolo::RankPopup>(); }
};

// ---- The score ----------------------------------------------------------------------------

struct ScoreCase {
    int levels;
    int rank;
    ScoreScreen::Score expected;
};

// scoreOf is static and needs only the two numbers, so these cases run without launching the
// shell.
class ScoreOfARunTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreOfARunTest, LevelsBossesAndRankBonus) {
    const ScoreCase& c = GetParam();
    // The parts are compared one by one, since a wrong total could hide behind two errors that
    // cancel out.
    const ScoreScreen::Score score = ScoreScreen::scoreOf(c.levels, c.rank);
    EXPECT_EQ(score.levels, c.expected.levels);
    EXPECT_EQ(score.bosses, c.expected.bosses);
    EXPECT_EQ(score.rankBonus, c.expected.rankBonus);
}

// The levels' part fits levels worth 10, 11, 12 and so on: ten of them give 10 + ... + 19 = 145.
// The rank bonus is levels times rank, 25 x 4 = 100. The bosses' part is 0 at nine levels, 50 at
// ten and 150 at twenty-five.
INSTANTIATE_TEST_SUITE_P(Runs, ScoreOfARunTest,
                         ::testing::Values(ScoreCase{0, 5, {0, 0, 0}}, ScoreCase{9, 1, {126, 0, 9}},
                                           ScoreCase{10, 3, {145, 50, 30}},
                                           ScoreCase{25, 4, {550, 150, 100}},
                                           // The bosses' part stops at 750.
                                           ScoreCase{60, 2, {2370, 750, 120}}));

TEST_F(ScoreScreenTest, ARunWhoseTimeRunsOutEndsHere) {
    // Levels too long to win: the clock runs out.
    ScenarioTestLevel::standInForEveryLevel(
        [](ScenarioTestLevel* level) { level->gridCount = 100; });
    context()->randomizeLevels();
    // Half a second on the clock, so the 1.2 seconds advanced below are more than enough to run it
    // out.
    context()->setProgressTime(0.5f);
    ASSERT_NE(Bolo::enterLevelAtSlot(harness(), 10), nullptr);
    harness().tap(eng::Vec2(568.0f, 200.0f));
    advance(1.2);
    ASSERT_NE(screen<Bolo::GoOnPopup>(), nullptr);
    // The extra-time offer's clock runs out; the level fades to the score screen.
    advance(6.0);
    finishTransition();
    ScoreScreen* score = screen<ScoreScreen>();
    ASSERT_NE(score, nullptr);
    // Checked before the count-up is advanced: leaving the level, the log entry and the screen's
    // sound belong to the arrival, not to the counting.
    EXPECT_FALSE(context()->isLevelEntered);
    EXPECT_TRUE(logged("score_screen_level_done"));
    EXPECT_TRUE(played("score_screen"));

    advance(kCountUpSeconds);
    // Ten levels at rank 1: 145 + 50 + 10.
    EXPECT_EQ(score->getScoreLabel()->getString(), "205");
    EXPECT_EQ(context()->getBestScore(), 205);
    EXPECT_TRUE(score->getIsNewBest());
    // The badge is in place at scale 1 when the best score was beaten, and stays at scale 0
    // otherwise.
    EXPECT_FLOAT_EQ(score->getBestScoreBadge()->getScale(), 1.0f);
}

// A best score before and after a run worth 205 points. The first field becomes the last part of
// the test's name.
struct BestCase {
    const char* what;
    int before;
    int after;
    bool isNew;
};

class BestScoreTest : public ScoreScreenTest, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BestScoreTest, IsKeptOnlyWhenBeaten) {
    // Set before the screen opens, because the run is measured against the best score held in the
    // context.
    context()->setBestScore(GetParam().before);
    ScoreScreen* score = open(10);
    ASSERT_NE(score, nullptr);
    advance(kCountUpSeconds);
    EXPECT_EQ(context()->getBestScore(), GetParam().after);
    // An equal score is not a new best: with 205 before and 205 scored, the flag stays false and
    // the badge hidden.
    EXPECT_EQ(score->getIsNewBest(), GetParam().isNew);
    EXPECT_FLOAT_EQ(score->getBestScoreBadge()->getScale(), GetParam().isNew ? 1.0f : 0.0f);
}

// 204, 205 and 900 stand just below, exactly at and well above the run's 205 points, so a
// comparison that accepted equality would fail the middle case.
INSTANTIATE_TEST_SUITE_P(Bests, BestScoreTest,
                         ::testing::Values(BestCase{"Below", 204, 205, true},
                                           BestCase{"Equal", 205, 205, false},
                                           BestCase{"Above", 900, 900, false}),
                         [](const ::testing::TestParamInfo<BestCase>& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must differ from each other.
                             return param.param.what;
                         });

TEST_F(ScoreScreenTest, CountsThePartsUpWithTheirStarsAndThenShowsTheRankBar) {
    // At rank 3 the ten levels are worth 145 + 50 + 30 = 225, which stays below the rank's 300, so
    // no new-rank popup interferes.
    setRank(3, 0);
    ScoreScreen* score = open(10);
    ASSERT_NE(score, nullptr);
    // Forgets the sounds of the opening, so that the checks below see only those of the count-up.
    clearSounds();
    // Half way through the levels' twenty ticks.
    advance(10.0 / 60.0);
    Bolo::LabelNode* bonus = score->getBonusLabel();
    EXPECT_TRUE(bonus->isVisible());
    EXPECT_EQ(bonus->getString().rfind("Levels: ", 0), 0u);
    // Ten of the twenty ticks have passed: the label already names the part, but its number is
    // still on the way to 145.
    EXPECT_NE(bonus->getString(), "Levels: 145");
    // The total does not follow the ticks; it takes a part over once that part has been counted.
    EXPECT_EQ(score->getScoreLabel()->getString(), "0");
    // Together with the ten frames above this is about 0.42 seconds, past the twenty ticks' 0.33.
    advance(0.25);
    EXPECT_EQ(bonus->getString(), "Levels: 145");
    EXPECT_EQ(score->getScoreLabel()->getString(), "145");
    EXPECT_TRUE(played("star1"));
    EXPECT_TRUE(played("score_up"));
    // The rank bar waits for the bosses' part and the rank bonus as well.
    EXPECT_EQ(score->getRankBar(), nullptr);

    advance(kCountUpSeconds);
    EXPECT_TRUE(played("star2"));
    EXPECT_TRUE(played("star3"));
    EXPECT_EQ(score->getScoreLabel()->getString(), "225");
    EXPECT_FALSE(bonus->isVisible());
    EXPECT_TRUE(score->getIsRankShown());
    ASSERT_NE(score->getRankBar(), nullptr);
    EXPECT_FLOAT_EQ(score->getRankBar()->getScale(), 1.0f);
}

TEST_F(ScoreScreenTest, ATapShowsTheTotalAtOnceAndASecondDoesNothing) {
    setRank(3, 0);
    ScoreScreen* score = open(10);
    ASSERT_NE(score, nullptr);
    // Five ticks in, so the tap falls in the middle of the levels' part.
    advance(5.0 / 60.0);
    harness().tap(eng::Vec2(568.0f, 420.0f));
    // Read after the tap: if the count-up were still running, this text would have changed a
    // second later.
    const std::string kept = score->getBonusLabel()->getString();
    EXPECT_EQ(score->getScoreLabel()->getString(), "225");
    EXPECT_TRUE(score->getIsRankShown());
    Bolo::RankBar* bar = score->getRankBar();
    ASSERT_NE(bar, nullptr);
    advance(1.0);
    // The bonus label stopped where it was; the bar settled once.
    EXPECT_EQ(score->getBonusLabel()->getString(), kept);
    harness().tap(eng::Vec2(568.0f, 420.0f));
    EXPECT_EQ(score->getRankBar(), bar);
    // A second settlement would have added the 225 points again; 450 would pass the rank's 300 and
    // raise the rank.
    EXPECT_EQ(context()->getCurrentRankProgress(), 225);
}

// ---- The rank -----------------------------------------------------------------------------

TEST_F(ScoreScreenTest, PointsBelowTheRanksMaximumFillTheBarAndResetTheRun) {
    // 50 + 225 = 275, short of the 300 that rank 3 needs, so the rank stays.
    setRank(3, 50);
    ScoreScreen* score = open(10);
    ASSERT_NE(score, nullptr);
    advance(kCountUpSeconds);
    EXPECT_EQ(context()->getRank(), 3);
    EXPECT_EQ(context()->getCurrentRankProgress(), 275);
    EXPECT_EQ(score->getRankBar()->getProgressLabel()->getString(), "275/300");
    // Settling the points also ends the run: the level number goes back to 0, so the same run
    // cannot count again.
    EXPECT_EQ(context()->getCurrentLevelNumber(), 0);
    advance(1.0);
    // The timer works in percent: 275 of 300 is 275 / 3, about 91.67. The label has its final text
    // before the second's wait, the fill is checked after it.
    EXPECT_NEAR(score->getRankBar()->getProgressTimer()->getPercentage(), 275.0f / 3.0f, 0.01f);
    EXPECT_EQ(rankPopup(), nullptr);
}

TEST_F(ScoreScreenTest, FillingTheBarRaisesTheRankAndThePopupPaysItsRewards) {
    // Rank 1 needs 100; 205 points fill it and carry 195 into rank 2 (of 200).
    setRank(1, 90);
    // Kept from before the screen opens, because the rewards are checked as differences from what
    // the player had.
    const int energy = context()->getEnergyCount();
    const int gems = context()->getGemsCount();
    ScoreScreen* score = open(10);
    ASSERT_NE(score, nullptr);
    advance(kCountUpSeconds);
    // The bar showed the rank's end before the settlement.
    EXPECT_EQ(context()->getRank(), 2);
    advance(0.45);
    Bolo::RankPopup* popup = rankPopup();
    ASSERT_NE(popup, nullptr);
    // The event's name ends in the rank just reached, not the one completed.
    EXPECT_TRUE(logged("received_rank_2"));
    EXPECT_EQ(popup->getRankNameLabel()->getString(), context()->getCurrentRankName());
    EXPECT_EQ(context()->getCurrentRankProgress(), 195);
    EXPECT_EQ(score->getRankBar()->getProgressLabel()->getString(), "195/200");

    // Shown, it pays rank 2's five energy and ten gems, counted up on the header.
    advance(0.35);
    EXPECT_TRUE(played("new_rank_claps"));
    EXPECT_EQ(context()->getEnergyCount(), energy + 5);
    EXPECT_EQ(context()->getGemsCount(), gems + 10);
    // The context is paid in full at once, while the header's label still shows the old amount and
    // catches up afterwards.
    EXPECT_EQ(score->getEnergyCountLabel()->getString(), std::to_string(energy));
    // The count-up follows a 0.3 second pause. Two and a half ticks of a fifteenth of a second put
    // the reading between two ticks, where the number is strictly between the old and the new
    // energy.
    advance(0.3 + 2.5 / 15.0);
    const int shownEnergy = std::stoi(score->getEnergyCountLabel()->getString());
    EXPECT_GT(shownEnergy, energy);
    EXPECT_LT(shownEnergy, energy + 5);
    advance(2.0);
    EXPECT_EQ(score->getEnergyCountLabel()->getString(), std::to_string(energy + 5));
    EXPECT_EQ(score->getGemsLabel()->getString(), std::to_string(gems + 10));

    // The back key closes the popup first, then leaves.
    harness().pressBack();
    advance(0.5);
    EXPECT_EQ(rankPopup(), nullptr);
    // The same screen object is still running: the first back key went to the popup alone.
    EXPECT_EQ(screen<ScoreScreen>(), score);
    harness().pressBack();
    step();
    finishTransition();
    EXPECT_NE(screen<Bolo::MainScreen>(), nullptr);
    // Paid once only.
    EXPECT_EQ(context()->getEnergyCount(), energy + 5);
}

TEST_F(ScoreScreenTest, CompletingRankFourteenReachesTheTopRankForGood) {
    setRank(14, 0);
    // The maximum depends on the rank, so rank 14 has to be set before its maximum is read. Five
    // points are missing, and a run of ten levels brings far more than that.
    context()->setCurrentRankProgress(context()->getMaxCurrentRankProgress() - 5);
    ScoreScreen* score = open(10);
    ASSERT_NE(score, nullptr);
    advance(kCountUpSeconds + 0.6);
    ASSERT_NE(rankPopup(), nullptr);
    EXPECT_TRUE(score->getReachesTopRank());
    EXPECT_EQ(context()->getRank(), 15);
    EXPECT_TRUE(context()->getMaxRankAchieved());
    // Nothing is carried over at the top: the progress rests at the maximum instead of keeping the
    // surplus.
    EXPECT_EQ(context()->getCurrentRankProgress(), context()->getMaxCurrentRankProgress());
    EXPECT_EQ(score->getRankBar()->getProgressLabel()->getString(), "Top rank!");

    // The next run fills the top bar again without a popup.
    harness().pressBack();
    advance(0.5);
    harness().pressBack();
    step();
    finishTransition();
    open(10);
    // Longer than the wait that brought the popup up above, so its absence is not a matter of
    // timing.
    advance(kCountUpSeconds + 1.0);
    EXPECT_EQ(rankPopup(), nullptr);
    EXPECT_EQ(context()->getRank(), 15);
}

TEST_F(ScoreScreenTest, LeavingBeforeTheRankBarStillPaysTheRunsRank) {
    setRank(1, 90);
    const int energy = context()->getEnergyCount();
    const int gems = context()->getGemsCount();
    ScoreScreen* score = open(10);
    ASSERT_NE(score, nullptr);
    // Tapped right after the fade, while the parts are still being counted and no rank bar exists.
    // Leaving has to do the settlement that the count-up would have reached.
    harness().tap(score->getHomeButton());
    step();
    finishTransition();
    EXPECT_NE(screen<Bolo::MainScreen>(), nullptr);
    // Rank 1's rewards, and the points carried past its 100.
    EXPECT_EQ(context()->getRank(), 2);
    // 90 + 205 = 295, less the 100 of rank 1.
    EXPECT_EQ(context()->getCurrentRankProgress(), 195);
    EXPECT_EQ(context()->getEnergyCount(), energy + 5);
    EXPECT_EQ(context()->getGemsCount(), gems + 10);
}

TEST_F(ScoreScreenTest, LeavingBeforeTheNewRankPopupStillPaysIt) {
    // The same numbers as in the test above, but here the points are already settled and only the
    // rewards are outstanding when the player leaves.
    setRank(1, 90);
    const int energy = context()->getEnergyCount();
    ScoreScreen* score = open(10);
    ASSERT_NE(score, nullptr);
    // The tap skips the count-up and brings the settlement forward.
    harness().tap(eng::Vec2(568.0f, 420.0f));
    // Settled, the popup not up yet.
    advance(0.7);
    // Must hold for the back key to leave the screen; with the popup up it would only close that.
    ASSERT_EQ(rankPopup(), nullptr);
    harness().pressBack();
    step();
    finishTransition();
    EXPECT_NE(screen<Bolo::MainScreen>(), nullptr);
    EXPECT_EQ(context()->getRank(), 2);
    EXPECT_EQ(context()->getCurrentRankProgress(), 195);
    // Paid by the way out, since no popup was there to do it; five and not ten, so the reward is
    // given once.
    EXPECT_EQ(context()->getEnergyCount(), energy + 5);
}

// ---- The ways out -------------------------------------------------------------------------

TEST_F(ScoreScreenTest, HomeAndTheBackKeyGoToTheMainScreenAndResetTheRun) {
    setRank(3, 0);
    for (bool backKey : {false, true}) {
        ScoreScreen* score = open(10);
        ASSERT_NE(score, nullptr);
        advance(kCountUpSeconds);
        // The settlement has already reset the number to 0. A new value shows that the way out
        // resets it by itself.
        context()->setCurrentLevelNumber(7);
        if (backKey) {
            harness().pressBack();
        } else {
            harness().tap(score->getHomeButton());
        }
        step();
        finishTransition();
        // The streamed flag tells in a failure which of the two ways was taken.
        EXPECT_NE(screen<Bolo::MainScreen>(), nullptr) << backKey;
        EXPECT_EQ(context()->getCurrentLevelNumber(), 0);
        // The next run starts with the whole time pool, not with what this one left.
        EXPECT_FLOAT_EQ(context()->getProgressTime(), context()->getTimePool());
    }
}

TEST_F(ScoreScreenTest, TwoWaysOutInOneFrameLeaveOnce) {
    setRank(3, 0);
    ScoreScreen* score = open(10);
    ASSERT_NE(score, nullptr);
    // No frame passes between the three requests. The first one wins: the main screen follows, not
    // the loading screen that the replay button leads to.
    harness().tap(score->getHomeButton());
    harness().pressBack();
    harness().tap(score->getReplayButton());
    step();
    finishTransition();
    EXPECT_NE(screen<Bolo::MainScreen>(), nullptr);
    // The run's 225 points went onto the rank once.
    EXPECT_EQ(context()->getCurrentRankProgress(), 225);
}

TEST_F(ScoreScreenTest, ReplayStartsANewRunThroughTheLoadingScreen) {
    ScoreScreen* score = open(3);
    ASSERT_NE(score, nullptr);
    // With no mission to claim, the button's picture is not the missions one.
    EXPECT_FALSE(score->getReplayButton()->getClickedNode()->describe().find("missions") !=
                 std::string::npos);
    harness().tap(score->getReplayButton());
    step();
    finishTransition();
    Bolo::LoadingScreen* loading = screen<Bolo::LoadingScreen>();
    ASSERT_NE(loading, nullptr);
    // The replay goes through a loading screen that holds the name of the screen to build next.
    EXPECT_EQ(loading->getNextScreenName(), "SelectLevelScreen");
    EXPECT_EQ(context()->getCurrentLevelNumber(), 0);
}

TEST_F(ScoreScreenTest, ReplayWithAMissionToClaimAsksForTheMissionsScreen) {
    // Puts back what the set-up removed. The mission is added before its state is set, and both
    // before the screen opens, since the missions counter is looked for as soon as it has faded
    // in.
    context()->addMission(Bolo::Mission::createWithType(1));
    context()->setMissionState(1, Bolo::Mission::kReadyToClaim);
    ScoreScreen* score = open(3);
    ASSERT_NE(score, nullptr);
    EXPECT_FALSE(harness().findBySpriteFrame("missions_counter.png").empty());
    // Before the count-up has put the run's points on the rank bar.
    const int progress = context()->getCurrentRankProgress();
    clearLog();
    harness().tap(score->getReplayButton());
    step();
    finishTransition();
    Bolo::LoadingScreen* loading = screen<Bolo::LoadingScreen>();
    ASSERT_NE(loading, nullptr);
    // The same button now leads to the missions first, not to a new run.
    EXPECT_EQ(loading->getNextScreenName(), "MissionsScreen");
    // The run was left on the way: its points are on the rank and the run is over.
    EXPECT_GT(context()->getCurrentRankProgress(), progress);
    EXPECT_EQ(context()->getCurrentLevelNumber(), 0);
    // Time for the loading screen to build the screen it was given by name.
    advance(2.0);
    EXPECT_NE(screen<Bolo::MissionsScreen>(), nullptr);
}

TEST_F(ScoreScreenTest, TheLoadingScreenBuildsItByName) {
    context()->setCurrentLevelNumber(4);
    Bolo::replaceSceneWithFade(Bolo::LoadingScreen::createWithNextScreen("ScoreScreen"));
    advance(2.0);
    ASSERT_NE(screen<ScoreScreen>(), nullptr);
    // The screen is reached by its name instead of through open(), and still scores the context's
    // four levels, at the rank 1 of the launched profile.
    EXPECT_EQ(screen<ScoreScreen>()->getScore().total(), ScoreScreen::scoreOf(4, 1).total());
}

// ---- Sharing ------------------------------------------------------------------------------

TEST_F(ScoreScreenTest, SharingWaitsForTheHostAndADoneShareEarnsAGem) {
    host().setAnswer(LL::HostMethods::share);
    ScoreScreen* score = open(3);
    ASSERT_NE(score, nullptr);
    // Lets the count-up finish, so that the best score quoted in the message is settled before the
    // share.
    advance(kCountUpSeconds);
    const int gems = context()->getGemsCount();
    harness().tap(score->getShareButton());
    step();
    ASSERT_NE(score->getWaitingPopup(), nullptr);
    // The popup hangs on the running scene, not on the score screen.
    EXPECT_EQ(score->getWaitingPopup()->getParent(), runningScene());
    advance(0.6);
    // The request must have gone out once by now; reading the first recorded call below relies on
    // it.
    ASSERT_EQ(host().callCount("share"), 1u);
    const LL::TestHost::Call call = host().callsTo("share").front();
    EXPECT_EQ(
        std::get<std::string>(call.arguments.at(0)),
        "My best score is " + std::to_string(context()->getBestScore()) + "! Can you beat it?");

    // Plays the host's part: the event reports a finished share, which takes the waiting popup
    // down and pays the gem.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        ScoreScreen::kShareDoneEvent);
    advance(0.5);
    EXPECT_EQ(score->getWaitingPopup(), nullptr);
    // Gone from the scene as well as from the score screen's own pointer.
    EXPECT_EQ(screen<Bolo::WaitingPopup>(), nullptr);
    EXPECT_EQ(context()->getGemsCount(), gems + 1);
    // A completed share without a waiting popup changes nothing.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        ScoreScreen::kShareCompletedEvent);
    EXPECT_EQ(context()->getGemsCount(), gems + 1);
}

// ---- The friends' strip -------------------------------------------------------------------

class FriendsStripTest : public ScoreScreenTest, public ::testing::WithParamInterface<int> {
protected:
    // Signed in; the leaderboard answers `count` players, the second of them the player.
    void loadPlayers(int count) {
        host().offerEveryMethod();
        host().setAnswer(LL::HostMethods::isAuthenticated, LL::HostResult{true});
        std::vector<LL::GameCenterScore> scores;
        for (int i = 0; i < count; ++i) {
            LL::GameCenterScore entry;
            entry.playerID = "p" + std::to_string(i);
            entry.name = "Player" + std::to_string(i) + " Surname";
            // The players hold 100, 200, 300 and so on, so the one marked as the player has 200
            // and, with more than two entries, is not the best by the leaderboard alone.
            entry.value = 100 * (i + 1);
            entry.isMe = i == 1;
            scores.push_back(entry);
        }
        // The request comes before the answer, as it would in the game.
        context()->requestPlayers(nullptr);
        // The answer arrives on the host's own thread, with its own copy of the scores. Joining
        // waits for that thread to finish, and the step after it lets the game take the players
        // over before they are counted.
        host().runOnHostThread(
            [scores] { LL::VindletActivityCallbacks::loadScoresCallback(scores, false); });
        host().joinHostThreads();
        step();
        // A failed ASSERT leaves only this helper, not the test that called it; the test checks
        // the number of names again.
        ASSERT_EQ(context()->getPlayers().size(), static_cast<std::size_t>(count));
    }

    // Returns the names from left to right. A label's position is relative to its entry, so the
    // entries' positions, those of the parents, are the ones sorted.
    std::vector<std::string> namesShown(const ScoreScreen& score) {
        std::vector<std::pair<float, std::string>> shown;
        for (eng::Label* label : harness().findAll<eng::Label>(score.getFriendsScroll())) {
            if (label->getString().rfind("Player", 0) == 0) {
                shown.emplace_back(label->getParent()->getPositionX(), label->getString());
            }
        }
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> names;
        for (const auto& entry : shown) {
            names.push_back(entry.second);
        }
        return names;
    }
};

TEST_P(FriendsStripTest, ShowsThePlayersBestFirstWithTheBestScoreOfThePlayer) {
    const int count = GetParam();
    loadPlayers(count);
    // The player's best beats the 200 of the leaderboard.
    context()->setBestScore(10000);
    ScoreScreen* score = open(3);
    ASSERT_NE(score, nullptr);
    eng::ScrollView* strip = score->getFriendsScroll();
    ASSERT_NE(strip, nullptr);
    const std::vector<std::string> names = namesShown(*score);
    ASSERT_EQ(names.size(), static_cast<std::size_t>(count));
    // 10000 moves the player ahead of the others, and Player0 with 100 comes last. The surname is
    // cut: the leaderboard sent "Player1 Surname".
    EXPECT_EQ(names.front(), "Player1");
    EXPECT_EQ(names.back(), "Player0");
    // A shared parent shows that the raised score stands in the player's own entry and not in
    // somebody else's.
    EXPECT_EQ(harness().findByText("10000")->getParent(),
              harness().findByText("Player1")->getParent());
    // The player's name has a colour of its own; the others share another.
    EXPECT_EQ(harness().findByText("Player1")->getColor(), (eng::Color3B{30, 150, 100}));
    EXPECT_EQ(harness().findByText("Player0")->getColor(), (eng::Color3B{233, 206, 154}));
    EXPECT_EQ(harness().findBySpriteFrame("score_screen_facebook_icon_crown.png").size(), 1u);

    eng::Node* content = strip->getInnerContainer()->getChildren().front();
    // Up to six entries are centred: the content's middle sits at the middle of the strip. From
    // seven on it is anchored at its left edge and the strip starts unscrolled, so that the best
    // player is in view.
    if (count <= 6) {
        EXPECT_EQ(content->getAnchorPoint(), eng::Vec2(0.5f, 0.0f));
        EXPECT_FLOAT_EQ(content->getPositionX(), 0.5f * strip->getContentSize().width);
    } else {
        EXPECT_EQ(content->getAnchorPoint(), eng::Vec2(0.0f, 0.0f));
        EXPECT_FLOAT_EQ(strip->getInnerContainerPosition().x, 0.0f);
    }
}

// Six and seven lie on either side of the change from the centred to the scrolling layout; two is
// the fewest that include the player.
INSTANTIATE_TEST_SUITE_P(Counts, FriendsStripTest, ::testing::Values(2, 6, 7),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return std::to_string(param.param) + "Players";
                         });

TEST_F(ScoreScreenTest, WithoutPlayersThereIsNoStrip) {
    ScoreScreen* score = open(3);
    ASSERT_NE(score, nullptr);
    // No players were loaded in this test, so callers of getFriendsScroll() must expect null.
    EXPECT_EQ(score->getFriendsScroll(), nullptr);
}

}  // namespace
}  // namespace scenario
