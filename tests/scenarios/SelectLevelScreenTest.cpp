// The run screen between levels: reached from the main screen's frog, levels played from its
// help animation and won by the solvers, the ribbon and the run's time following, a run kept
// across leaving and restarting, a start without energy, bosses and the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "autoplay/LevelEntry.h"
#include "autoplay/LevelSolver.h"
#include "engine/base/Director.h"
#include "engine/events/EventKeyboard.h"
#include "engine/nodes/GafAnimation.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "flow/MainScreen.h"
#include "flow/NumbersSlideBar.h"
#include "flow/SelectLevelScreen.h"
#include "foundation/LanguageManager.h"
#include "levels/LevelScreen.h"
#include "levels/TimeProgressBar.h"
#include "shell/LabelNode.h"
#include "shell/LoadingScreen.h"
#include "shell/PushButton.h"
#include "state/CardEnhancerPopup.h"
#include "state/GameContext.h"
#include "state/RestoreEnergyPopup.h"
#include "support/LayoutCheck.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

using Bolo::SelectLevelScreen;

// The loading screen's pause and two fades, with room to spare.
constexpr double kScreenChangeSeconds = 6.0;
// From a won level's end to its run screen having settled: the level's own delay, the
// loading screen, and the done pictures flying into the bar.
constexpr double kDoneSettleSeconds = 2.5;

// The tests drive the real game through one chain: launchToMainScreen, tapTheFrog, tapToPlay,
// solveLevel, waitForRunScreen. Each link expects the screen that the one before left on stage, so
// the order matters. A change of screen puts a new object on stage, which is why the tests assign
// run again after each level instead of keeping the first pointer. The run's own state (level
// number, time pool, energy) lives in the shared GameContext and is read from there next to what
// the screen shows.
class SelectLevelScreenTest : public ShellScenario {
protected:
    Bolo::GameContext* context() { return Bolo::GameContext::shared(); }

    // The run screen once it is on stage and its entrance is over; null when none came.
    SelectLevelScreen* waitForRunScreen() {
        // Both conditions are needed: the screen can be found while the fade still runs, and a tap
        // or a check made then would meet a half-entered screen.
        const bool arrived = Bolo::stepUntil(
            harness(),
            [this] {
                return screen<SelectLevelScreen>() != nullptr &&
                       !harness().director().isInTransition();
            },
            kScreenChangeSeconds);
        return arrived ? screen<SelectLevelScreen>() : nullptr;
    }

    // The main screen's frog starts or resumes the run.
    SelectLevelScreen* tapTheFrog() {
        auto* main = screen<Bolo::MainScreen>();
        if (main == nullptr) {
            // Fatal gtest assertions return without a value and so work only in void functions;
            // this helper records a failure and hands back null, which the caller's ASSERT_NE
            // turns into the end of the test.
            ADD_FAILURE() << "not on the main screen";
            return nullptr;
        }
        // The landscape rises into place before the frog takes taps.
        advance(2.0);
        harness().tap(main->getFrogBody());
        return waitForRunScreen();
    }

    // Taps the help animation ("tap to play") and waits for the level.
    Bolo::LevelScreen* tapToPlay(SelectLevelScreen& run) {
        harness().tap(run.getHelpAnimation());
        const bool entered = Bolo::stepUntil(
            harness(),
            [this] {
                // The level has to be on stage with the fade over, as in waitForRunScreen, so that
                // a solver started next can act at once.
                return Bolo::levelOnStage(harness()) != nullptr &&
                       !harness().director().isInTransition();
            },
            kScreenChangeSeconds);
        return entered ? Bolo::levelOnStage(harness()) : nullptr;
    }

    // Wins the level on stage with its solver; answers the time it leaves.
    float solveLevel() {
        // The pointer is used again after the solver has finished, so the level must still exist
        // when solve returns. No time may be stepped between the win and the reading of its bar.
        Bolo::LevelScreen* level = Bolo::levelOnStage(harness());
        if (level == nullptr) {
            ADD_FAILURE() << "no level on stage";
            return 0.0f;
        }
        // The solver is chosen by level name, and the name comes from the sequence item at the
        // current number. It must be read before solving, because a win moves that number on.
        const std::string name = Bolo::GameContext::sequenceItemLevelName(
            context()->levelSequenceItemAtNumber(context()->getCurrentLevelNumber()));
        auto solver = Bolo::solverForLevel(name);
        if (solver == nullptr) {
            ADD_FAILURE() << "no solver plays " << name;
            return 0.0f;
        }
        const Bolo::SolveResult result = solver->solve(harness());
        // Not fatal: the solver's problem is reported with the level's name, and the time is still
        // answered, so the caller's own checks run too.
        EXPECT_TRUE(result) << name << ": " << result.problem;
        return level->getTimerBar()->getCurrentTimePosition();
    }

    // The text on the run screen's time bar.
    std::string barText(SelectLevelScreen& run) {
        // Takes the first label under the bar that has text, so empty labels ahead of it do not
        // matter. With no text at all the answer is an empty string, which fails the comparison
        // with a time.
        for (eng::Label* label : harness().findAll<eng::Label>(run.getTimeBar())) {
            if (!label->getString().empty()) {
                return label->getString();
            }
        }
        return "";
    }

    // Formats with the bar's own pattern, so that expected and shown text round alike and can be
    // compared as strings; 2.0 gives "02.00". The buffer holds 15 characters and the terminator,
    // and snprintf cuts anything longer.
    static std::string seconds(float value) {
        char text[16];
        std::snprintf(text, sizeof text, Bolo::TimeProgressBar::kLabelFormat, value);
        return text;
    }

    // Looked up afresh on each call, so no pointer to it outlives the screen it belongs to.
    eng::Node* playPointer() { return harness().findByTag(SelectLevelScreen::kPlayPointerTag); }

    // The analytics events the host was asked to log, by name.
    std::vector<std::string> events() {
        std::vector<std::string> names;
        // Each logEvent call must carry its name as a string in the first argument; a call without
        // arguments or with another type there throws and fails the test. The tests that read this
        // list call offerEveryMethod on the host beforehand.
        for (const LL::TestHost::Call& call : host().callsTo("logEvent")) {
            names.push_back(std::get<std::string>(call.arguments.at(0)));
        }
        return names;
    }

    // Matches whole entries, not parts of them, and says nothing about how often or in what order
    // the item occurs.
    static bool has(const std::vector<std::string>& list, const std::string& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }
};

// Plays three levels in a row and checks each return twice: on arrival, when the bar still shows
// the time left, and after the settling, when it shows the credited pool. With 1.25 seconds left
// the bar goes from 01.25 to 03.25 while the pool is 3.25 from the start.
TEST_F(SelectLevelScreenTest, AFreshProfilePlaysThreeLevelsWithTheRibbonAndTheTimeFollowing) {
    launchToMainScreen();
    SelectLevelScreen* run = tapTheFrog();
    ASSERT_NE(run, nullptr);

    // A fresh run: slot 0 selected, a full bar of the time pool, no time added.
    EXPECT_FALSE(run->getIsDone());
    EXPECT_EQ(run->getLevelIndex(), 0);
    EXPECT_EQ(run->getSlideBar()->getSelectedIndex(), 0);
    EXPECT_FLOAT_EQ(run->getSlideBar()->getSelectedItem()->getScale(), 1.0f);
    // A fresh pool holds 2 seconds, the same amount that each win adds further down.
    EXPECT_FLOAT_EQ(context()->getProgressTime(), 2.0f);
    EXPECT_EQ(barText(*run), "02.00");
    EXPECT_TRUE(run->getHelpAnimation()->isVisible());
    EXPECT_TRUE(run->getDescriptionLabel()->isVisible());
    EXPECT_EQ(run->getDescriptionLabel()->getString(),
              LL::LanguageManager::shared()->localizedString(
                  context()->descriptionAtLevelName(run->getLevelName())));
    ASSERT_NE(playPointer(), nullptr);
    // Read once before the loop, so that the loop can expect exactly one unit less for every level
    // started.
    const int energy = context()->getEnergyCount();

    for (int played = 1; played <= 3; ++played) {
        SCOPED_TRACE("level " + std::to_string(played));
        // Taken before the level starts, since the pool is rewritten by the win; it is the upper
        // bound for the time the level can leave.
        const float before = context()->getProgressTime();
        ASSERT_NE(tapToPlay(*run), nullptr);
        EXPECT_EQ(context()->getEnergyCount(), energy - played);
        EXPECT_TRUE(context()->getGameSessionIsRunning());
        const float left = solveLevel();
        EXPECT_GT(left, 0.0f);
        EXPECT_LE(left, before);

        run = waitForRunScreen();
        ASSERT_NE(run, nullptr);
        EXPECT_TRUE(run->getIsDone());
        // The level index counts from 0, so after the first win it is 1, the slot to be played
        // next.
        EXPECT_EQ(run->getLevelIndex(), played);
        // The won level's holder stays selected until the done pictures have flown.
        EXPECT_EQ(run->getSlideBar()->getSelectedIndex(), 2 * (played - 1));
        EXPECT_EQ(barText(*run), seconds(left));
        // The pool is credited as the screen enters.
        EXPECT_NEAR(context()->getProgressTime(), left + 2.0f, 1e-4f);

        advance(kDoneSettleSeconds);
        EXPECT_EQ(run->getSlideBar()->getSelectedIndex(), 2 * played);
        EXPECT_FLOAT_EQ(run->getSlideBar()->getSelectedItem()->getScale(), 1.0f);
        EXPECT_EQ(barText(*run), seconds(left + 2.0f));
        // The labels of the done picture are gone once it has landed, so the getters answer null
        // from here on and must not be followed.
        EXPECT_EQ(run->getDoneLabel(), nullptr);
        EXPECT_EQ(run->getSecondsLabel(), nullptr);
        EXPECT_TRUE(run->getHelpAnimation()->isVisible());
        EXPECT_TRUE(run->getDescriptionLabel()->isVisible());
    }
    EXPECT_EQ(context()->getCurrentLevelNumber(), 3);
    // Comparing with an empty list rather than testing for emptiness makes a failure print the
    // problems found.
    EXPECT_EQ(LayoutCheck(*runningScene()).problems(), std::vector<std::string>{});
}

// Follows the flight by the clock, starting when waitForRunScreen returns: at 0.9 seconds the bar
// is unchanged, and at 0.9 + 0.6 = 1.5 seconds the 2 seconds have been added. A change to the
// length of the flight has to keep both moments on their sides of the landing.
TEST_F(SelectLevelScreenTest, TheDonePicturesFlyIntoTheBarWithTheirSounds) {
    launchToMainScreen();
    context()->setProgressTime(30.0f);
    ASSERT_NE(tapTheFrog(), nullptr);
    ASSERT_NE(tapToPlay(*screen<SelectLevelScreen>()), nullptr);
    // The sounds are cleared right after this, so the effects checked below come from the end of
    // the level and the run screen, not from playing.
    const float left = solveLevel();
    clearSounds();
    SelectLevelScreen* run = waitForRunScreen();
    ASSERT_NE(run, nullptr);
    ASSERT_NE(run->getDoneBg(), nullptr);
    ASSERT_NE(run->getDoneLabel(), nullptr);
    EXPECT_NE(run->getDoneLabel()->getString(), "");
    EXPECT_TRUE(has(effectsPlayed(), "level_done.ogg"));

    // Before the flight the bar still shows what the level left.
    advance(0.9);
    EXPECT_EQ(barText(*run), seconds(left));
    // The seconds label is already growing at this moment, although the bar's text has not changed
    // yet.
    EXPECT_GT(run->getSecondsLabel()->getScale(), 0.2f);
    advance(0.6);
    EXPECT_EQ(barText(*run), seconds(left + 2.0f));
    EXPECT_TRUE(has(effectsPlayed(), "level_add_time.ogg"));
    EXPECT_FLOAT_EQ(run->getDoneBg()->getScale(), 0.0f);
}

// Takes the same run through two kinds of return: by way of the main screen within one process,
// and after a relaunch, where the state has to come from the profile directory.
TEST_F(SelectLevelScreenTest, ARunLeftForTheMainScreenAndRestartedResumesAtTheSameSlot) {
    launchToMainScreen();
    SelectLevelScreen* run = tapTheFrog();
    ASSERT_NE(run, nullptr);
    ASSERT_NE(tapToPlay(*run), nullptr);
    solveLevel();
    run = waitForRunScreen();
    ASSERT_NE(run, nullptr);
    advance(kDoneSettleSeconds);
    // Time and energy are noted after the settling, when the win has been credited; every later
    // comparison is against these two values.
    const float time = context()->getProgressTime();
    const int energy = context()->getEnergyCount();

    harness().tap(run->getHomeButton());
    // This wait ends as soon as the main screen is found, which may be during the fade, so the
    // transition is finished separately before the frog is tapped.
    ASSERT_TRUE(Bolo::stepUntil(
        harness(), [this] { return screen<Bolo::MainScreen>() != nullptr; }, kScreenChangeSeconds));
    finishTransition();
    EXPECT_EQ(context()->getCurrentLevelNumber(), 1);
    EXPECT_FLOAT_EQ(context()->getProgressTime(), time);

    run = tapTheFrog();
    ASSERT_NE(run, nullptr);
    // A resumed run is an ordinary start, not the return from a win: nothing is flown in and
    // nothing is credited again.
    EXPECT_FALSE(run->getIsDone());
    EXPECT_EQ(run->getLevelIndex(), 1);
    // Slot 1 is ribbon item 2, the same place the selection reached after the win.
    EXPECT_EQ(run->getSlideBar()->getSelectedIndex(), 2);
    EXPECT_EQ(barText(*run), seconds(time));
    EXPECT_FLOAT_EQ(context()->getProgressTime(), time);

    // A new process on the same profile directory.
    relaunchToMainScreen();
    ASSERT_NE(screen<Bolo::MainScreen>(), nullptr);
    run = tapTheFrog();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->getLevelIndex(), 1);
    EXPECT_EQ(run->getSlideBar()->getSelectedIndex(), 2);
    EXPECT_EQ(barText(*run), seconds(time));
    EXPECT_FLOAT_EQ(context()->getProgressTime(), time);
    // Neither resuming nor relaunching costs energy; it is spent when a level starts.
    EXPECT_EQ(context()->getEnergyCount(), energy);

    // And it plays on from there.
    ASSERT_NE(tapToPlay(*run), nullptr);
    // Entering a level leaves the number alone. The win moves it from 1 to 2, and that has
    // happened by the time solveLevel returns, before the next run screen is awaited.
    EXPECT_EQ(context()->getCurrentLevelNumber(), 1);
    solveLevel();
    EXPECT_EQ(context()->getCurrentLevelNumber(), 2);
}

// A refused start must leave the screen usable: no starting flag, no running session, and the same
// screen object, so that the same help animation works after a refill.
TEST_F(SelectLevelScreenTest, WithoutEnergyTheEnergyPopupOpensAndALaterStartWorks) {
    launchToMainScreen();
    SelectLevelScreen* run = tapTheFrog();
    ASSERT_NE(run, nullptr);
    // The energy is emptied after the run is open, so the refusal is that of the level start and
    // not of the frog.
    context()->setEnergyCount(0, true);

    harness().tap(run->getHelpAnimation());
    advance(1.0);
    EXPECT_EQ(screen<SelectLevelScreen>(), run);
    // Were this flag left set, the later tap on the same screen would count as a second start.
    EXPECT_FALSE(run->getIsStartingLevel());
    EXPECT_FALSE(context()->getGameSessionIsRunning());
    auto* popup = harness().find<Bolo::RestoreEnergyPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(LayoutCheck(*popup).problems(), std::vector<std::string>{});

    // Closed by the back key, then a refill: the next tap plays.
    harness().pressBack();
    advance(1.0);
    EXPECT_EQ(harness().find<Bolo::RestoreEnergyPopup>(), nullptr);
    // The back key is taken by the popup. Without a popup the same key leaves for the main screen,
    // as TheBackKeyGoesHomeAndKeepsTheRun shows.
    EXPECT_EQ(screen<SelectLevelScreen>(), run);
    context()->setEnergyCount(1, true);
    ASSERT_NE(tapToPlay(*run), nullptr);
    // The single refilled unit is spent by this start.
    EXPECT_EQ(context()->getEnergyCount(), 0);
}

TEST_F(SelectLevelScreenTest, TheBackKeyGoesHomeAndKeepsTheRun) {
    launchToMainScreen();
    SelectLevelScreen* run = tapTheFrog();
    ASSERT_NE(run, nullptr);
    host().offerEveryMethod();
    // Number 4 and 7.5 seconds differ from a fresh run's 0 and 2, so a reset on the way home would
    // show.
    context()->setCurrentLevelNumber(4);
    context()->setProgressTime(7.5f);
    const int energy = context()->getEnergyCount();

    harness().pressBack();
    ASSERT_TRUE(Bolo::stepUntil(
        harness(), [this] { return screen<Bolo::MainScreen>() != nullptr; }, kScreenChangeSeconds));
    EXPECT_TRUE(has(events(), "level_select_to_main_menu_tap"));
    EXPECT_EQ(context()->getCurrentLevelNumber(), 4);
    EXPECT_FLOAT_EQ(context()->getProgressTime(), 7.5f);
    EXPECT_EQ(context()->getEnergyCount(), energy);
}

// ENTER starts the level as a tap does. One unit of energy is the measure: it must be down by one
// right after the extra inputs and still be so once the level is on stage, since a start accepted
// late would take a second unit.
TEST_F(SelectLevelScreenTest, EnterPlaysTheLevelAndASecondStartIsRefused) {
    launchToMainScreen();
    SelectLevelScreen* run = tapTheFrog();
    ASSERT_NE(run, nullptr);
    const int energy = context()->getEnergyCount();
    harness().pressKey(eng::EventKeyboard::KeyCode::ENTER);
    EXPECT_TRUE(run->getIsStartingLevel());
    // The second press and a tap during the fade start nothing more.
    harness().pressKey(eng::EventKeyboard::KeyCode::SPACE);
    harness().tap(run->getHelpAnimation());
    EXPECT_EQ(context()->getEnergyCount(), energy - 1);
    ASSERT_TRUE(Bolo::stepUntil(
        harness(), [this] { return Bolo::levelOnStage(harness()) != nullptr; },
        kScreenChangeSeconds));
    EXPECT_EQ(context()->getEnergyCount(), energy - 1);
}

TEST_F(SelectLevelScreenTest, ATapBesideTheHelpStartsNothing) {
    launchToMainScreen();
    SelectLevelScreen* run = tapTheFrog();
    ASSERT_NE(run, nullptr);
    const eng::Rect box = run->getHelpAnimation()->getBoundingBox();
    // The points lie 30 units outside the left and right edges at half height, built from the
    // animation's box and converted to world space for the tap.
    harness().tap(run->convertToWorldSpace(eng::Vec2(box.getMinX() - 30.0f, box.getMidY())));
    // A press on the help that ends beside it does not start either.
    harness().touchDown(0, run->getHelpAnimation());
    harness().touchUp(0, run->convertToWorldSpace(eng::Vec2(box.getMaxX() + 30.0f, box.getMidY())));
    // Gives a wrongly accepted start a second to show itself before the checks.
    advance(1.0);
    EXPECT_FALSE(run->getIsStartingLevel());
    EXPECT_EQ(screen<SelectLevelScreen>(), run);
}

// Wins a boss and checks how its return differs from that of a common level: a message in place of
// the done picture and the help, a recorded boss, and a box on offer. The credit of 2 seconds is
// the same.
TEST_F(SelectLevelScreenTest, ABossIsRecordedItsTimeCreditedAndAFreeBoxOffered) {
    LaunchSettings settings;
    // With the tutorial already done, its state must stay as it is and its step must remain 0
    // through the boss's return, which is checked near the end.
    settings.profile.tutorialState = SelectLevelScreen::kTutorialDone;
    launchToMainScreen(settings);
    host().offerEveryMethod();
    const int slot = Bolo::slotPlaying("BossSumo");
    // Stops the test if the boss is not found at a later slot of the sequence; slot 0 is refused
    // as well.
    ASSERT_GT(slot, 0);
    context()->setProgressTime(30.0f);
    // Goes straight to the boss's slot instead of playing every level before it.
    ASSERT_NE(Bolo::enterLevelAtSlot(harness(), slot), nullptr);
    const float left = solveLevel();
    host().clearCalls();

    SelectLevelScreen* run = waitForRunScreen();
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->getIsBossDone());
    EXPECT_EQ(run->getDoneBg(), nullptr);
    EXPECT_NEAR(context()->getProgressTime(), left + 2.0f, 1e-4f);
    EXPECT_EQ(context()->getBossCompleteIndex(), 1);
    ASSERT_NE(run->getMessageLabel(), nullptr);
    EXPECT_TRUE(run->getMessageLabel()->isVisible());
    EXPECT_FALSE(run->getHelpAnimation()->isVisible());
    // The next button waits below the screen's edge, hidden, while the box is offered.
    Bolo::PushButton* next = run->getNextButton();
    EXPECT_FALSE(next->isVisible());
    // The centre plus half the height is the upper edge. At y -60 with a height of 100 it lies at
    // -10, so no part of the button reaches the screen.
    EXPECT_LT(next->getPositionY() + next->getContentSize().height / 2.0f, 0.0f);
    EXPECT_NE(run->getPrizeBox(), nullptr);
    EXPECT_EQ(context()->getTutorialState(), SelectLevelScreen::kTutorialDone);
    EXPECT_EQ(run->getTutorialStep(), 0);
    advance(2.0);
    EXPECT_EQ(LayoutCheck(*runningScene()).problems(), std::vector<std::string>{});
}

using BossCountCase = std::tuple<int /*stored*/, int /*bossesBeaten*/, bool /*logged*/>;

// Adds only the parameters; the helpers and the launch come from the base fixture. A case holds
// the boss count stored before, the bosses beaten in this run, and whether an event is expected.
class BossRecordTest : public SelectLevelScreenTest,
                       public ::testing::WithParamInterface<BossCountCase> {};

// The second boss of a run with one stored logs and stores two; the first of a later run
// changes nothing.
TEST_P(BossRecordTest, TheBossCountIsStoredAndLoggedOnlyWhenItGrows) {
    const auto [stored, beaten, logged] = GetParam();
    launchToMainScreen();
    host().offerEveryMethod();
    context()->setBossCompleteIndex(stored);
    const eng::ValueVector& sequence = context()->levelsSequence();
    int bosses = 0;
    int after = 0;
    // Walks the sequence until enough bosses are passed and remembers the slot after the last one.
    // With bosses at slots 5 and 11 and two beaten, the run stands at slot 12.
    for (std::size_t slot = 0; slot < sequence.size() && bosses < beaten; ++slot) {
        if (Bolo::GameContext::sequenceItemIsBoss(sequence[slot].asValueMap())) {
            ++bosses;
            after = static_cast<int>(slot) + 1;
        }
    }
    // A sequence with fewer bosses than the case asks for would make the expectations below
    // meaningless.
    ASSERT_EQ(bosses, beaten);
    context()->setCurrentLevelNumber(after);
    // The screen is created directly and never put on stage, so the RefPtr is what keeps it alive
    // to the end of the test. Creating it is enough to record the boss.
    eng::RefPtr<SelectLevelScreen> run(SelectLevelScreen::createWithDoneBoss());
    ASSERT_NE(run, nullptr);
    // The stored count is a maximum: stored 1 with 2 beaten gives 2, and stored 2 with 1 beaten
    // stays 2.
    EXPECT_EQ(context()->getBossCompleteIndex(), std::max(stored, beaten));
    std::vector<std::string> bossEvents;
    for (const std::string& event : events()) {
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // the prefix.
        if (event.rfind("boss_done_", 0) == 0) {
            bossEvents.push_back(event);
        }
    }
    EXPECT_EQ(bossEvents, logged ? std::vector<std::string>{"boss_done_" + std::to_string(beaten)}
                                 : std::vector<std::string>{});
    // This progress follows the current run and not the stored maximum: in the case of 2 stored
    // and 1 beaten it is 1.
    EXPECT_EQ(context()->getMissionProgress(8), beaten);
}

INSTANTIATE_TEST_SUITE_P(Runs, BossRecordTest,
                         ::testing::Values(BossCountCase{1, 2, true}, BossCountCase{2, 1, false},
                                           BossCountCase{0, 1, true}));

TEST_F(SelectLevelScreenTest, TheCardsButtonOpensTheEnhancerOverTheScreenOnce) {
    launchToMainScreen();
    SelectLevelScreen* run = tapTheFrog();
    ASSERT_NE(run, nullptr);
    harness().tap(run->getCardsButton());
    advance(0.5);
    // The second tap comes when the popup has had half a second to open; it must not put another
    // one on top.
    harness().tap(run->getCardsButton());
    advance(0.5);
    EXPECT_EQ(screen<SelectLevelScreen>(), run);
    std::size_t enhancers = 0;
    // Counts among the scene's direct children, because finding one popup would not reveal a
    // second.
    for (const auto& child : runningScene()->getChildren()) {
        enhancers += dynamic_cast<Bolo::CardEnhancerPopup*>(child.get()) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(enhancers, 1u);
}

TEST_F(SelectLevelScreenTest, ARunPastItsEndShowsTheLastSlot) {
    launchToMainScreen();
    const int size = static_cast<int>(context()->levelsSequence().size());
    // Three past the size, so the number is no valid slot. With 20 slots it is 23, and the screen
    // has to fall back to index 19.
    context()->setCurrentLevelNumber(size + 3);
    eng::RefPtr<SelectLevelScreen> run(SelectLevelScreen::create());
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->getLevelIndex(), size - 1);
    EXPECT_EQ(run->getLevelName(), Bolo::GameContext::sequenceItemLevelName(
                                       context()->levelsSequence().back().asValueMap()));
}

}  // namespace
}  // namespace scenario
