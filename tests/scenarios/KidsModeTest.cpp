// Kids mode through the real screens: switched on through its popup, a level chosen on a page of
// the kids-mode choice and won without a clock, replayed from the cheerful screen, and left only
// through the code spelled out in words; the choice's pages and the main screen's tip.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/LevelEntry.h"
#include "autoplay/LevelSolver.h"
#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "engine/nodes/GafAnimation.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/PageView.h"
#include "flow/KidsModeExitPopup.h"
#include "flow/KidsModeLevelsScreen.h"
#include "flow/KidsModePopup.h"
#include "flow/KidsModeScoreScreen.h"
#include "flow/MainScreen.h"
#include "levels/GoOnPopup.h"
#include "levels/LevelScreen.h"
#include "shell/LoadingScreen.h"
#include "shell/PushButton.h"
#include "state/GameContext.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

// Popups are looked for among the running scene's children with popup(), screens with screen().
// Both give a plain pointer that is good only while the object is on stage, so the tests ask again
// after each change of scene.
class KidsModeTest : public ShellScenario {
protected:
    // A host that answers every call, so that the analytics events are heard.
    void SetUp() override {
        ShellScenario::SetUp();
        host().offerEveryMethod();
    }

    // Asks for the shared context on each call, so no test has to hold a reference across a
    // relaunch.
    Bolo::GameContext& context() { return *Bolo::GameContext::shared(); }

    // Finds the first direct child of the running scene that is of the wanted type. Null means
    // that no such popup is open, which is how the tests tell that one has closed.
    template <typename T>
    T* popup() const {
        for (const auto& child : runningScene()->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child.get())) {
                return found;
            }
        }
        return nullptr;
    }

    // The analytics event has reached the host.
    bool logged(const std::string& event) {
        // Calls to the host run on threads of their own. Without waiting for them the list could
        // be read before the event is in it.
        host().joinHostThreads();
        const std::vector<std::string> events = analyticsEvents();
        // The whole name has to match, not a part of it.
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    // Needs the main screen on stage in kids mode, where the home button brings up this popup.
    // Gives null if it did not open.
    Bolo::KidsModeExitPopup* openExitPopup() {
        harness().tap(screen<Bolo::MainScreen>()->getHomeButton());
        advance(0.5);
        return popup<Bolo::KidsModeExitPopup>();
    }

    // Enters the digits one after another, with a frame between the taps. The digits count from 1
    // and the buttons from 0, so digit 1 is the button at index 0.
    void press(Bolo::KidsModeExitPopup* exit, const std::vector<int>& numbers) {
        for (int number : numbers) {
            harness().tap(exit->getNumberButtons().at(static_cast<std::size_t>(number - 1)));
            step();
        }
    }

    // A copy of the code as a vector, which can be compared, reversed and passed to press().
    static std::vector<int> codeOf(const Bolo::KidsModeExitPopup* exit) {
        return {exit->getExitCode().begin(), exit->getExitCode().end()};
    }

    // The levels screen on stage, its page scroll over.
    Bolo::KidsModeLevelsScreen* openLevels() {
        harness().director().replaceScene(Bolo::KidsModeLevelsScreen::create()->scene());
        advance(1.0);
        return screen<Bolo::KidsModeLevelsScreen>();
    }

    // A page turn to the next page, by a finger swiping left across the page view.
    void swipeToNextPage(Bolo::KidsModeLevelsScreen* levels) {
        const eng::Vec2 centre = harness().worldCentre(levels->getPageView());
        const float width = levels->getContentSize().width;
        // The finger goes from the centre to the left by 0.3 of the width, 340.8 units on a screen
        // 1136 wide, which is far enough to turn the page.
        harness().drag(0, centre, centre - eng::Vec2(0.3f * width, 0.0f), 6, 0.2);
        advance(1.0);
    }

    // Plays the level on stage to its win and waits for the cheerful screen.
    Bolo::KidsModeScoreScreen* winLevel(const std::string& name) {
        const std::unique_ptr<Bolo::LevelSolver> solver = Bolo::solverForLevel(name);
        // An EXPECT with an early return, because the ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_NE(solver, nullptr);
        if (solver == nullptr) {
            return nullptr;
        }
        const Bolo::SolveResult result = solver->solve(harness());
        EXPECT_TRUE(result) << result.problem;
        advance(4.0);
        return screen<Bolo::KidsModeScoreScreen>();
    }
};

// The confirmation outlives the main screen that opened it (something still holds it when the
// scene is replaced); confirmed later on another scene, it calls back into no freed screen.
TEST_F(KidsModeTest, AConfirmationThatOutlivesItsScreenSwitchesNothing) {
    launchToMainScreen();
    harness().tap(screen<Bolo::MainScreen>()->getKidsButton());
    advance(0.5);
    eng::RefPtr<Bolo::KidsModePopup> confirm(popup<Bolo::KidsModePopup>());
    ASSERT_NE(confirm, nullptr);

    harness().director().replaceScene(Bolo::MainScreen::create()->scene());
    advance(1.0);
    // Makes sure the popup is really off the old scene before it is shown on the new one.
    ASSERT_EQ(confirm->getParent(), nullptr);

    confirm->show(runningScene(), false);
    harness().tap(confirm->getSwitchButton());
    advance(1.0);
    // The popup still takes the tap and closes, but the mode stays off.
    EXPECT_FALSE(context().getKidsMode());
    EXPECT_EQ(popup<Bolo::KidsModePopup>(), nullptr);
}

TEST_F(KidsModeTest, ASecondPageLevelIsWonWithoutAClockReplayedAndLeftOnlyByTheRightCode) {
    launchToMainScreen();
    harness().tap(screen<Bolo::MainScreen>()->getKidsButton());
    advance(0.5);
    Bolo::KidsModePopup* confirm = popup<Bolo::KidsModePopup>();
    ASSERT_NE(confirm, nullptr);
    harness().tap(confirm->getSwitchButton());
    advance(1.0);
    EXPECT_TRUE(context().getKidsMode());
    EXPECT_EQ(popup<Bolo::KidsModePopup>(), nullptr);

    harness().tap(screen<Bolo::MainScreen>()->getFrogBody());
    advance(3.0);
    Bolo::KidsModeLevelsScreen* levels = screen<Bolo::KidsModeLevelsScreen>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->getCurrentPage(), 0);
    swipeToNextPage(levels);
    EXPECT_EQ(levels->getCurrentPage(), 1);
    // Page index and stored level number are the same count from zero: page 1 is level number 1,
    // the second level of the run.
    EXPECT_EQ(context().getCurrentLevelNumberKidsMode(), 1);
    const std::string name =
        Bolo::GameContext::sequenceItemLevelName(context().levelSequenceItemAtNumber(1));

    harness().tap(levels->getPageButtons().at(1));
    Bolo::LevelScreen* level = Bolo::waitForLevelOnStage(harness(), 5.0);
    ASSERT_NE(level, nullptr);
    // The event carries the number from zero as well as the level's name.
    EXPECT_TRUE(logged("kids_mode_play_level_1_" + name));
    EXPECT_EQ(Bolo::currentSlotLevelName(), name);
    // Far longer than any run's clock: nothing runs out and nothing offers more time.
    advance(90.0);
    // The very same object is still on stage, so the level was neither left nor started afresh
    // during the wait.
    EXPECT_EQ(screen<Bolo::LevelScreen>(), level);
    EXPECT_EQ(popup<Bolo::GoOnPopup>(), nullptr);
    Bolo::KidsModeScoreScreen* cheer = winLevel(name);
    ASSERT_NE(cheer, nullptr);

    harness().tap(cheer->getReplayButton());
    // Straight into the level again: no loading screen between.
    bool loadingSeen = false;
    // Goes frame by frame, since one long advance could pass over a loading screen that comes and
    // goes. Ends as soon as a level is on stage, or after 120 frames.
    for (int frame = 0; frame < 120 && screen<Bolo::LevelScreen>() == nullptr; ++frame) {
        step();
        loadingSeen = loadingSeen || screen<Bolo::LoadingScreen>() != nullptr;
    }
    EXPECT_FALSE(loadingSeen);
    ASSERT_NE(Bolo::waitForLevelOnStage(harness(), 2.0), nullptr);
    EXPECT_EQ(Bolo::currentSlotLevelName(), name);
    cheer = winLevel(name);
    ASSERT_NE(cheer, nullptr);

    harness().tap(cheer->getBackButton());
    advance(1.0);
    levels = screen<Bolo::KidsModeLevelsScreen>();
    ASSERT_NE(levels, nullptr);
    // The choice comes back on the page of the level just played, not on the first one.
    EXPECT_EQ(levels->getCurrentPage(), 1);
    harness().pressBack();
    advance(3.0);
    Bolo::MainScreen* main = screen<Bolo::MainScreen>();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(context().getKidsMode());

    Bolo::KidsModeExitPopup* exit = openExitPopup();
    ASSERT_NE(exit, nullptr);
    std::vector<int> backwards = codeOf(exit);
    std::reverse(backwards.begin(), backwards.end());
    // Reversing 1 2 2 1 changes nothing and would unlock the mode. The last digit then becomes 1 %
    // 4 + 1 = 2, giving 1 2 2 2.
    if (backwards == codeOf(exit)) {
        // A code that reads the same both ways: one digit off is the wrong order.
        backwards.back() = backwards.back() % 4 + 1;
    }
    press(exit, backwards);
    EXPECT_TRUE(context().getKidsMode());
    // The popup is still the one opened above; a wrong code does not close it.
    EXPECT_EQ(popup<Bolo::KidsModeExitPopup>(), exit);
    // A code that starts 1 2 ends on 2 1 when pressed backwards: the 2 is wrong, but the 1 counts
    // as a first digit and leaves a progress of 1. The digit pressed next is 2 % 4 + 1 = 3, which
    // is wrong there and brings the progress back to 0. Otherwise the full code below would be
    // entered from its second place.
    if (const unsigned progress = exit->getCodeProgress(); progress != 0) {
        // The wrong order may end on a right start: one wrong digit clears it.
        press(exit, {exit->getExitCode()[progress] % 4 + 1});
    }
    press(exit, codeOf(exit));
    advance(1.0);
    EXPECT_FALSE(context().getKidsMode());
    EXPECT_EQ(popup<Bolo::KidsModeExitPopup>(), nullptr);
    EXPECT_TRUE(logged("kids_mode_back_to_normal_game_OK"));
}

TEST_F(KidsModeTest, AWrongPressPartWayStartsTheEntryAgainAndIsNotAFirstDigit) {
    LaunchSettings settings;
    settings.profile.kidsMode = true;
    launchToMainScreen(settings);
    Bolo::KidsModeExitPopup* exit = openExitPopup();
    ASSERT_NE(exit, nullptr);
    const std::vector<int> code = codeOf(exit);
    // The remainder plus one turns 1, 2, 3, 4 into 2, 3, 4, 1, so the result is a valid digit and
    // differs from the right one.
    const int wrongThird = code[2] % 4 + 1;
    press(exit, {code[0], code[1], wrongThird});
    EXPECT_EQ(exit->getCodeProgress(), 0u);
    press(exit, code);
    advance(1.0);
    EXPECT_FALSE(context().getKidsMode());

    // A code whose first two digits match and whose third differs: the first digit pressed
    // three times gets the entry nowhere. The seeded draws give such a code within a few tries.
    bool found = false;
    // These popups are created to draw a code and are not shown; the digits go straight to
    // action(). The limit keeps the loop finite, and the check after it fails if no fitting code
    // turned up.
    for (int attempt = 0; attempt < 400 && !found; ++attempt) {
        eng::RefPtr<Bolo::KidsModeExitPopup> drawn(Bolo::KidsModeExitPopup::create());
        const std::vector<int> c = codeOf(drawn.get());
        // With a code starting 2 2 3, pressing 2 three times gives a progress of 1, then 2, then
        // 0. If the wrong third press counted as a new first digit, it would end at 1.
        if (c[0] == c[1] && c[2] != c[0]) {
            found = true;
            for (int k = 0; k < 3; ++k) {
                drawn->action(c[0]);
            }
            EXPECT_EQ(drawn->getCodeProgress(), 0u);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(KidsModeTest, ClosingEitherPopupLeavesTheModeAsItWas) {
    launchToMainScreen();
    clearSounds();
    harness().tap(screen<Bolo::MainScreen>()->getKidsButton());
    advance(0.5);
    ASSERT_NE(popup<Bolo::KidsModePopup>(), nullptr);
    const std::vector<std::string> sounds = effectsPlayed();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "popup_in.ogg"), sounds.end());
    // The back key stands for the close button here: it closes the popup without switching and
    // logs the closing.
    harness().pressBack();
    advance(1.0);
    EXPECT_EQ(popup<Bolo::KidsModePopup>(), nullptr);
    EXPECT_FALSE(context().getKidsMode());
    EXPECT_TRUE(logged("kids_mode_popup_close"));

    // Switches the mode directly, since the confirmation popup is not what this half is about.
    screen<Bolo::MainScreen>()->switchToKidsMode(true);
    advance(1.0);
    Bolo::KidsModeExitPopup* exit = openExitPopup();
    ASSERT_NE(exit, nullptr);
    const std::vector<int> first = codeOf(exit);
    // Leaves two right digits entered when the popup closes, to see whether they carry over.
    press(exit, {first[0], first[1]});
    harness().tap(exit->getCloseButton());
    advance(1.0);
    EXPECT_EQ(popup<Bolo::KidsModeExitPopup>(), nullptr);
    EXPECT_TRUE(context().getKidsMode());

    exit = openExitPopup();
    ASSERT_NE(exit, nullptr);
    // The popup opened anew starts with nothing entered. Its code is read afresh below, as it need
    // not be the one of the popup before.
    EXPECT_EQ(exit->getCodeProgress(), 0u);
    press(exit, codeOf(exit));
    advance(1.0);
    EXPECT_FALSE(context().getKidsMode());
}

TEST_F(KidsModeTest, TheChoiceOpensOnTheStoredPageAndKeepsThePageTurnedTo) {
    LaunchSettings settings;
    settings.profile.kidsMode = true;
    launchToMainScreen(settings);
    // Set before the choice is opened, which takes its page from this number: 3 is the fourth
    // page.
    context().setCurrentLevelNumberKidsMode(3);
    Bolo::KidsModeLevelsScreen* levels = openLevels();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->getPageView()->getCurrentPageIndex(), 3);
    // A reference into the screen, one animation for each level of the run. It must not be used
    // after the relaunch below, when that screen is gone.
    const auto& helps = levels->getHelpAnimations();
    ASSERT_EQ(helps.size(), context().levelsSequenceKidsMode().size());
    // Just the page in view plays its help in a loop; the others wait, paused at their start.
    for (std::size_t k = 0; k < helps.size(); ++k) {
        ASSERT_NE(helps[k], nullptr);
        if (k == 3) {
            EXPECT_EQ(helps[k]->getSequenceName(), "cycle");
            EXPECT_TRUE(helps[k]->isPlaying() && !helps[k]->isPaused());
        } else {
            EXPECT_EQ(helps[k]->getSequenceName(), "start") << k;
            EXPECT_TRUE(helps[k]->isPaused()) << k;
        }
    }

    swipeToNextPage(levels);
    EXPECT_EQ(context().getCurrentLevelNumberKidsMode(), 4);
    // Turning the page hands the movement over: the page left stops and the new one starts its
    // loop.
    EXPECT_TRUE(helps[3]->isPaused());
    EXPECT_EQ(helps[4]->getSequenceName(), "cycle");

    // The mode and the page have to survive a restart, so they are checked on a fresh launch. The
    // levels pointer is fetched again, because the old screen does not last.
    relaunchToMainScreen();
    EXPECT_TRUE(context().getKidsMode());
    levels = openLevels();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->getCurrentPage(), 4);
}

TEST_F(KidsModeTest, ATapOnTheNeighbouringPageTurnsToItInsteadOfPlaying) {
    LaunchSettings settings;
    settings.profile.kidsMode = true;
    launchToMainScreen(settings);
    Bolo::KidsModeLevelsScreen* levels = openLevels();
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->getCurrentPage(), 0);
    // The button belongs to page 1 while page 0 is the current one. The same tap starts the level
    // when its own page is current.
    harness().tap(levels->getPageButtons().at(1));
    advance(1.0);
    // Still the same screen, so no level was entered.
    EXPECT_EQ(screen<Bolo::KidsModeLevelsScreen>(), levels);
    EXPECT_EQ(levels->getCurrentPage(), 1);
    EXPECT_EQ(context().getCurrentLevelNumberKidsMode(), 1);
}

TEST_F(KidsModeTest, TheBackKeyLeadsFromTheCheerfulScreenToTheChoiceAndOnHome) {
    LaunchSettings settings;
    settings.profile.kidsMode = true;
    launchToMainScreen(settings);
    clearSounds();
    harness().director().replaceScene(Bolo::KidsModeScoreScreen::create()->scene());
    advance(1.0);
    Bolo::KidsModeScoreScreen* cheer = screen<Bolo::KidsModeScoreScreen>();
    ASSERT_NE(cheer, nullptr);
    const std::vector<std::string> sounds = effectsPlayed();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "score_screen_kids.ogg"), sounds.end());
    ASSERT_NE(cheer->getBalloonsAnimation(), nullptr);
    EXPECT_TRUE(cheer->getBalloonsAnimation()->isPlaying());

    harness().pressBack();
    advance(1.0);
    ASSERT_NE(screen<Bolo::KidsModeLevelsScreen>(), nullptr);
    harness().pressBack();
    // The frame lets the back key take effect, and then just the transition is finished. A longer
    // wait would run on through the loading screen to the main screen.
    step();
    finishTransition();
    Bolo::LoadingScreen* loading = screen<Bolo::LoadingScreen>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getNextScreenName(), "MainScreen");
    EXPECT_TRUE(logged("level_select_kids_to_main_menu_tap"));
}

TEST_F(KidsModeTest, TheTipPointsAtTheKidsButtonOnTheFirstTenVisitsOnly) {
    launchToMainScreen();
    // The launch has already counted its own visit, so the loop goes on from the next one. It ends
    // at 11 because that is the first visit without a tip.
    for (int visit = context().getMainMenuCount() + 1; visit <= 11; ++visit) {
        harness().director().replaceScene(Bolo::MainScreen::create()->scene());
        advance(2.0);
        Bolo::MainScreen* main = screen<Bolo::MainScreen>();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(context().getMainMenuCount(), visit);
        const eng::Node* tip =
            main->getKidsButton()->getChildByName(Bolo::MainScreen::kKidsTipName);
        EXPECT_EQ(tip != nullptr, visit <= 10) << "visit " << visit;
        if (tip != nullptr) {
            // After two seconds the tip has reached its full size.
            EXPECT_FLOAT_EQ(tip->getScale(), 1.0f);
        }
    }
}

}  // namespace
}  // namespace scenario
