// The main screen: its landscape, frog, sign and buttons, the start of a run from the frog,
// the buttons and the back key whose screens come later, kids mode, the first launch's
// sign-in and the missions brought up to date.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/files/FileCalls.h"
#include "engine/media/SpriteFrame.h"
#include "engine/nodes/GafAnimation.h"
#include "engine/nodes/Sprite.h"
#include "flow/MainScreen.h"
#include "host/HostMethods.h"
#include "services/VindletActivityCallbacks.h"
#include "shell/LabelNode.h"
#include "shell/LoadingScreen.h"
#include "shell/PushButton.h"
#include "state/GameContext.h"
#include "state/RankBar.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

// Checks the main screen as a player meets it: how it looks once settled, what a tap on the frog
// starts, how kids mode moves the buttons, and what an arrival does to the profile, the sign-in,
// the missions and the cross-promotion. Tests launch with a prepared profile, then act on the
// screen and let time pass before they look. The screen reads the shared game context, so a test
// that changes the context after launch uses comeHome to get a newly built screen. File writes are
// counted by swapping the engine's table of file calls for a while.
class MainScreenTest : public ShellScenario {
protected:
    Bolo::MainScreen* main() const { return screen<Bolo::MainScreen>(); }
    Bolo::GameContext& context() { return *Bolo::GameContext::shared(); }

    // The main screen built again, as every way home does, and settled.
    Bolo::MainScreen* comeHome() {
        harness().director().replaceScene(Bolo::MainScreen::create()->scene());
        advance(2.0);
        return main();
    }

    // Answers an empty string for a sprite without a frame, so a missing picture shows up as a
    // failed comparison and not as a crash.
    std::string frameOf(const eng::Sprite* sprite) const {
        return sprite->getSpriteFrame() != nullptr ? sprite->getSpriteFrame()->getName() : "";
    }
};

// Each rename onto a profile file is one write of it.
int profileWrites = 0;

// Stands in for the system's rename. The table holds plain function pointers, so the function
// cannot capture anything and counts in a variable outside the test. Every rename is passed on, so
// files still reach their place.
int countingRename(const char* from, const char* to) {
    const std::string target(to);
    const std::string suffix = ".profile";
    // The length is checked first because the subtraction is unsigned: a target shorter than the
    // suffix would wrap round and make compare throw. For "a.profile", 9 characters long, the
    // comparison starts at 9 - 8 = 1 and matches.
    if (target.size() >= suffix.size() &&
        target.compare(target.size() - suffix.size(), suffix.size(), suffix) == 0) {
        ++profileWrites;
    }
    return eng::systemFileCalls().rename(from, to);
}

// The arrival counts the visit for the kids-mode tip and the rate prompt: both counters reach
// the profile in a single write.
TEST_F(MainScreenTest, AnArrivalWritesTheProfileOnce) {
    launchToMainScreen();
    // Read after the launch, whose own arrival has already been counted, so the differences below
    // belong to the one new arrival.
    const int visits = context().getMainMenuCount();
    const int countToRate = context().getCountToRate();
    // The installed table is used by reference: both it and the one put back outlive the test.
    static const eng::FileCalls counting = [] {
        // Starts from the system's calls and changes only the rename, so all other file work goes
        // on as before.
        eng::FileCalls calls = eng::systemFileCalls();
        calls.rename = &countingRename;
        return calls;
    }();
    const eng::FileCalls& previous = eng::setFileCalls(counting);
    // Reset just before the arrival, so that no earlier write is included.
    profileWrites = 0;
    // Without a transition the screen arrives in the first frame.
    harness().director().replaceScene(Bolo::MainScreen::create()->scene());
    step();
    // Put back right after the one frame of interest, so later writes neither count nor go through
    // the counting table.
    eng::setFileCalls(previous);
    EXPECT_EQ(context().getMainMenuCount(), visits + 1);
    EXPECT_EQ(context().getCountToRate(), countToRate - 1);
    EXPECT_EQ(profileWrites, 1);
}

TEST_F(MainScreenTest, TheLandscapeRisesTheSignDropsAndTheFrogWearsItsRank) {
    LaunchSettings settings;
    settings.profile.bestScore = 1234;
    launchToMainScreen(settings);
    context().setRank(4);
    // The rank was changed after the first screen had been built, so a new one is needed for the
    // frog to be dressed for rank 4.
    Bolo::MainScreen* screen = comeHome();
    ASSERT_NE(screen, nullptr);

    const eng::Size& size = screen->getContentSize();
    for (const eng::Node* layer : {static_cast<const eng::Node*>(screen->getBgSprite()),
                                   static_cast<const eng::Node*>(screen->getBgMiddle()),
                                   static_cast<const eng::Node*>(screen->getBgFront())}) {
        // After the settling time each of the three layers rests at half the screen's height,
        // which is where the rise ends.
        EXPECT_FLOAT_EQ(layer->getPositionY(), size.height * 0.5f);
    }
    EXPECT_EQ(frameOf(screen->getTshirtSprite()), "tshirt_4.png");
    EXPECT_EQ(frameOf(screen->getShoesSprite()), "shoes_4.png");
    // The parts are found by tag on the front layer. The number in the message tells which part is
    // missing.
    for (int tag = 1; tag <= 7; ++tag) {
        EXPECT_NE(screen->getBgFront()->getChildByTag(tag), nullptr) << "frog part " << tag;
    }
    EXPECT_TRUE(screen->getBestScoreSign()->isVisible());
    EXPECT_EQ(screen->getBestScoreLabel()->getString(), "1234");
    // No tilt is left once the screen has settled, so the sign hangs straight at the end of its
    // fall.
    EXPECT_FLOAT_EQ(screen->getBestScoreSign()->getRotation(), 0.0f);
    EXPECT_NE(screen->getRankBar(), nullptr);
    EXPECT_TRUE(screen->getFrogBlink()->getNumberOfRunningActions() > 0);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"best_score_fall.ogg"});
}

TEST_F(MainScreenTest, TappingTheFrogStartsTheRunThroughTheLoadingScreenOnce) {
    launchToMainScreen();
    Bolo::MainScreen* screen = main();
    ASSERT_NE(screen, nullptr);
    // Empties the record, so the list checked below holds only what the taps caused.
    clearSounds();
    harness().tap(screen->getFrogBody());
    // The second tap comes before the next step. It must not play the sound again or start another
    // change of scene.
    harness().tap(screen->getFrogBody());
    step();

    // The local variable named screen hides the fixture's function of the same name, so the call
    // has to go through this.
    auto* loading = this->screen<Bolo::LoadingScreen>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getNextScreenName(), "SelectLevelScreen");
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"main_screen_frog_tap.ogg"});
    EXPECT_TRUE(context().gameMusicPlaying);
    EXPECT_TRUE(screen->getIsFrogTapped());
}

TEST_F(MainScreenTest, ATapBesideTheFrogDoesNothing) {
    launchToMainScreen();
    Bolo::MainScreen* screen = main();
    // Five units from the left edge at half height, which is on the screen but off the frog.
    harness().tap(eng::Vec2(5.0f, screen->getContentSize().height * 0.5f));
    advance(0.5);
    EXPECT_EQ(main(), screen);
    EXPECT_FALSE(screen->getIsFrogTapped());
}

TEST_F(MainScreenTest, InKidsModeTheFrogOpensTheKidsLevels) {
    LaunchSettings settings;
    settings.profile.kidsMode = true;
    launchToMainScreen(settings);
    harness().tap(main()->getFrogBody());
    step();
    auto* loading = screen<Bolo::LoadingScreen>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getNextScreenName(), "KidsModeLevelsScreen");
}

TEST_F(MainScreenTest, AnInterruptedTutorialResumesAtTheFirstBoss) {
    LaunchSettings settings;
    // A tutorial state of 1 in the profile is what makes this player one who left in the middle of
    // the tutorial.
    settings.profile.tutorialState = 1;
    launchToMainScreen(settings);
    const eng::ValueVector& sequence = context().levelsSequence();
    int firstBoss = 0;
    // Counts up to the first boss. The size is tested first, so a sequence without a boss ends the
    // loop without reading past the end, and the assertion after it reports that case.
    while (firstBoss < static_cast<int>(sequence.size()) &&
           !Bolo::GameContext::sequenceItemIsBoss(sequence[firstBoss].asValueMap())) {
        ++firstBoss;
    }
    ASSERT_LT(firstBoss, static_cast<int>(sequence.size()));
    harness().tap(main()->getFrogBody());
    step();
    // The sequence is indexed from 0 but levels are numbered from 1: a boss at index 4 is level 5.
    EXPECT_EQ(context().getCurrentLevelNumber(), firstBoss + 1);
    // The run screen's boss layout starts the tutorial again at its first box.
    EXPECT_EQ(context().getTutorialState(), 1);
    EXPECT_TRUE(context().getCollectedCardsVector().empty());
}

TEST_F(MainScreenTest, KidsModeOnAndOffAgainPutsEveryButtonBack) {
    launchToMainScreen();
    Bolo::MainScreen* screen = main();
    // The order matters, because the checks below use the same positions in the list of places: 0
    // is the settings button, 4 the home button and 6 the energy button.
    std::vector<eng::Node*> moved = {screen->getSettingsButton(), screen->getCardsButton(),
                                     screen->getMissionsButton(), screen->getKidsButton(),
                                     screen->getHomeButton(),     screen->getRankBar(),
                                     screen->getButtonEnergy(),   screen->getGemsHolder()};
    std::vector<eng::Vec2> before;
    for (eng::Node* node : moved) {
        before.push_back(node->getPosition());
    }
    const float height = screen->getUILayer()->getContentSize().height;

    screen->switchToKidsMode(true);
    advance(1.0);
    EXPECT_TRUE(context().getKidsMode());
    // Kids mode shifts the buttons by 0.35 of the layer's height, some down and some up. On a
    // layer 640 high that is 224 units: the settings button goes down, the home and energy buttons
    // go up.
    EXPECT_NEAR(screen->getSettingsButton()->getPositionY(), before[0].y - 0.35f * height, 0.5f);
    EXPECT_NEAR(screen->getHomeButton()->getPositionY(), before[4].y + 0.35f * height, 0.5f);
    EXPECT_NEAR(screen->getButtonEnergy()->getPositionY(), before[6].y + 0.35f * height, 0.5f);
    EXPECT_FALSE(screen->getBestScoreSign()->isVisible());
    // Stops the test if switching has not provided the animation, since it is used directly from
    // here on.
    ASSERT_NE(screen->getKidsAnimation(), nullptr);
    EXPECT_TRUE(screen->getKidsAnimation()->isVisible());

    screen->switchToKidsMode(false);
    advance(1.0);
    EXPECT_FALSE(context().getKidsMode());
    // Every node has to return to its starting place within half a unit, so a shift that was
    // undone only in part would show here.
    for (std::size_t i = 0; i < moved.size(); ++i) {
        EXPECT_NEAR(moved[i]->getPositionX(), before[i].x, 0.5f) << i;
        EXPECT_NEAR(moved[i]->getPositionY(), before[i].y, 0.5f) << i;
    }
    EXPECT_TRUE(screen->getBestScoreSign()->isVisible());
    // The animation is hidden on leaving kids mode and not removed, so the screen still answers
    // it.
    EXPECT_FALSE(screen->getKidsAnimation()->isVisible());
}

TEST_F(MainScreenTest, TheToysSoundPlaysOnceWhenTheyLand) {
    LaunchSettings settings;
    settings.profile.kidsMode = true;
    launchToMainScreen(settings);
    Bolo::MainScreen* screen = main();
    ASSERT_NE(screen->getKidsAnimation(), nullptr);
    // Long enough for the toys of the first appearance to land. The switch off and on again then
    // gives the sound a second chance to play.
    advance(3.0);
    screen->switchToKidsMode(false);
    advance(0.5);
    screen->switchToKidsMode(true);
    advance(3.0);
    int toys = 0;
    for (const std::string& effect : effectsPlayed()) {
        // Counts the one effect over the whole test, so a repeat on returning to kids mode would
        // give 2.
        toys += effect == "toys_fall.ogg" ? 1 : 0;
    }
    EXPECT_EQ(toys, 1);
    // The screen remembers that the sound was played, and leaving kids mode in between has not
    // cleared this.
    EXPECT_TRUE(screen->getIsToysFallPlayed());
    EXPECT_FALSE(screen->getBestScoreSign()->isVisible());
}

TEST_F(MainScreenTest, TheFirstLaunchSignsInOnceAndTheMissionsFollowTheBestScoreAndRank) {
    LaunchSettings settings;
    settings.profile.bestScore = 50;
    launch(settings);
    host().offerEveryMethod();
    // Plays a sign-in that succeeds: isAuthenticated turns true before the callback reports back
    // from a host thread. The false handed to the callback does not keep the login from counting
    // as a success below.
    host().setAnswer(LL::HostMethods::authenticate, [this](const LL::TestHost::Arguments&) {
        host().setAnswer(LL::HostMethods::isAuthenticated, LL::HostResult{true});
        host().runOnHostThread([] { LL::VindletActivityCallbacks::authenticateCallback(false); });
        return LL::HostResult();
    });
    advance(1.5);
    // The intro film; the back key skips it.
    harness().pressBack();
    advance(2.0);
    // Waits for the callback on the host thread to finish, and the step then gives the game a
    // frame to act on it. Without the wait the checks could run before the sign-in had come
    // through.
    host().joinHostThreads();
    step();
    ASSERT_NE(main(), nullptr);
    // The screen still knows that it was opened by the first launch, although the context's own
    // flag has already been cleared.
    EXPECT_TRUE(main()->getIsFirstLaunch());
    EXPECT_FALSE(context().getFirstGameLaunch());
    EXPECT_EQ(host().callCount("authenticate"), 1u);
    const std::vector<std::string> events = analyticsEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "PGS login attempt source=automatic"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "PGS login success source=automatic"), 1);
    ASSERT_EQ(host().callCount("submitScore"), 1u);
    // The score is described as a long with the suffix L, so the best score of 50 appears as
    // "50L".
    EXPECT_EQ(
        LL::TestHost::describe(host().callsTo("submitScore")[0]).find("50L") != std::string::npos,
        true);
    // Mission 5 takes over the best score and mission 6 the rank, without a run having been
    // played.
    EXPECT_EQ(context().getMissionProgress(5), 50);
    EXPECT_EQ(context().getMissionProgress(6), context().getRank());

    // A second main screen must not ask for the sign-in again, so the count stays at one.
    comeHome();
    EXPECT_EQ(host().callCount("authenticate"), 1u);
}

TEST_F(MainScreenTest, AReturningPlayersMissionsCatchUpWithTheBestScore) {
    LaunchSettings settings;
    settings.profile.bestScore = 321;
    launchToMainScreen(settings);
    ASSERT_NE(main(), nullptr);
    // A returning player's first screen does not count as a first appearance, which goes together
    // with no sign-in being asked for below.
    EXPECT_FALSE(main()->getIsFirstAppearance());
    EXPECT_EQ(context().getMissionProgress(5), 321);
    EXPECT_EQ(host().callCount("authenticate"), 0u);
}

TEST_F(MainScreenTest, TheMissionsBadgeComesOnceAMissionCanBeClaimed) {
    launchToMainScreen();
    Bolo::MainScreen* screen = main();
    eng::Node* look = screen->getMissionsButton()->getClickedNode();
    ASSERT_NE(look, nullptr);
    // The badge hangs on the button's inner node, not on the button. It has to be absent at first,
    // or finding it later would prove nothing.
    ASSERT_EQ(look->getChildByName(Bolo::MainScreen::kMissionsCounterName), nullptr);
    // The best-score mission of the first step reached.
    context().setProgressToMission(5, 1000000, true);
    // Makes sure that the progress really left a mission to claim. Otherwise a missing badge would
    // say nothing about the screen.
    ASSERT_GT(context().missionsToClaimCount(), 0);
    advance(1.1);
    EXPECT_NE(look->getChildByName(Bolo::MainScreen::kMissionsCounterName), nullptr);
    // Three more seconds give the screen the chance to add a second badge by mistake.
    advance(3.0);
    int badges = 0;
    for (const auto& child : look->getChildren()) {
        // The children are counted one by one, because a search by name stops at the first match
        // and would hide a duplicate.
        badges += child->getName() == Bolo::MainScreen::kMissionsCounterName ? 1 : 0;
    }
    EXPECT_EQ(badges, 1);
}

TEST_F(MainScreenTest, TheCrossPromotionComesOnTheSecondFifthAndEighthScreen) {
    launchToMainScreen();
    // No rate prompt open on the later screens, which would hold the promotion back.
    context().setRateButtonPressed(true);
    std::vector<int> promoted;
    // The launch has already shown the first screen, so the first comeHome is visit 2.
    for (int visit = 2; visit <= 14; ++visit) {
        // Clears the record for each visit, so that a promotion is credited to the visit on which
        // it came.
        host().clearCalls();
        host().offerEveryMethod();
        comeHome();
        if (host().callCount("showCrossPromo") > 0) {
            promoted.push_back(visit);
        }
    }
    // After the second screen the promotion comes on every third one. Running on to visit 14 shows
    // that the pattern continues past the eighth.
    EXPECT_EQ(promoted, (std::vector<int>{2, 5, 8, 11, 14}));
}

}  // namespace
}  // namespace scenario
