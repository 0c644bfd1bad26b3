/*
 * Plays whole levels through simulated taps, back key presses and stepped time, then checks the
 * timer bar, grid boxes, popups, run progress and the screen asked for next. A test launches, puts
 * test levels in the catalogue, redraws the run and enters a slot; the callback given along the
 * way stores the level in level_, which bar() and the tests read afterwards. Each test therefore
 * asserts that the entry worked before touching the level. Every valid tap completes one grid, so
 * the grid count passed in decides which tap ends the level. Waits are chosen to fall just before
 * or just after a deadline, so the lengths and order of the advance() calls are part of what is
 * checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/LevelEntry.h"
#include "engine/actions/MoveBy.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "flow/KidsModeScoreScreen.h"
#include "flow/ScoreScreen.h"
#include "host/HostMethods.h"
#include "levels/CountdownPopup.h"
#include "levels/GoOnPopup.h"
#include "levels/LevelScreen.h"
#include "levels/PausePopup.h"
#include "levels/TimeProgressBar.h"
#include "levels/TipPopup.h"
#include "shell/LoadingScreen.h"
#include "shell/PushButton.h"
#include "shell/ll/GridNode.h"
#include "state/Card.h"
#include "state/GameContext.h"
#include "support/ScenarioTestLevel.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

// Slots count from zero, as the run's level number does: finishing slot 0 leaves
// getCurrentLevelNumber() at 1.
constexpr int kFirstSlot = 0;
constexpr int kBossSlot = 9;

class LevelFrameworkTest : public ShellScenario {
protected:
    // Launches with every catalogue level made a test level of `gridCount` grids, and the
    // run drawn again from them.
    void launchWithTestLevels(int gridCount, LaunchSettings settings = {}) {
        launchToMainScreen(settings);
        // gridCount is captured by value, so the callback does not depend on this call's parameter
        // still being alive. The callback is also the place where level_ gets its value.
        ScenarioTestLevel::standInForEveryLevel([this, gridCount](ScenarioTestLevel* level) {
            level_ = level;
            level->gridCount = gridCount;
        });
        context()->randomizeLevels();
    }

    // Enters the level of `slot` with `progressTime` seconds in the pool through the loading
    // screen; answers it once its entrance is over.
    ScenarioTestLevel* enter(int slot, float progressTime) {
        // The pool must be filled before the entry, because the bar takes its length from it:
        // outside kids mode and without a card, 30 in the pool gives getTime() of 30.
        context()->setProgressTime(progressTime);
        // The cast gives null when the level entered is not a test level, which is what the
        // callers' ASSERT_NE catches.
        return dynamic_cast<ScenarioTestLevel*>(Bolo::enterLevelAtSlot(harness(), slot));
    }

    ScenarioTestLevel* enterLevel(int slot, float progressTime, int gridCount = -1,
                                  LaunchSettings settings = {}) {
        launchWithTestLevels(gridCount, settings);
        return enter(slot, progressTime);
    }

    Bolo::GameContext* context() { return Bolo::GameContext::shared(); }
    // Dereferences level_, so it may be called only once a level has been entered.
    Bolo::TimeProgressBar* bar() { return level_->getTimerBar(); }
    // A tap on the play field, away from the buttons.
    void tapField() { harness().tap(eng::Vec2(568.0f, 200.0f)); }

    // Answers null when no such popup is open; the tests use that to check that one has closed or
    // has not opened yet.
    template <class T>
    T* popup() {
        return harness().find<T>();
    }

    // Taps the first sprite showing the frame. The fatal check returns from this helper only, so
    // the calling test carries on after a miss.
    void tapSprite(const std::string& frameName) {
        const std::vector<eng::Sprite*> sprites = harness().findBySpriteFrame(frameName);
        ASSERT_FALSE(sprites.empty()) << frameName;
        harness().tap(sprites.front());
    }

    // Reads the target from the loading screen, so the transition to that screen has to be over:
    // call finishTransition() first. On another screen the answer is empty and the comparison with
    // a screen name fails.
    std::string requestedNextScreen() {
        Bolo::LoadingScreen* loading = screen<Bolo::LoadingScreen>();
        return loading == nullptr ? "" : loading->getNextScreenName();
    }

    // Expects the event name as the first argument of each logEvent call; a call without
    // arguments, or with another type there, throws instead of being passed over.
    bool loggedEvent(const std::string& name) {
        for (const LL::TestHost::Call& call : host().callsTo("logEvent")) {
            if (std::get<std::string>(call.arguments.at(0)) == name) {
                return true;
            }
        }
        return false;
    }

    // Counts over the whole list of played effects, so a test that expects an exact number calls
    // clearSounds() beforehand.
    int countOf(const std::string& effect) {
        const std::vector<std::string> effects = effectsPlayed();
        return static_cast<int>(std::count(effects.begin(), effects.end(), effect));
    }

    // Null until the callback in launchWithTestLevels has run. The fixture only borrows the level
    // and never deletes it.
    ScenarioTestLevel* level_ = nullptr;
};

TEST_F(LevelFrameworkTest, TheBarStartsAtTheFirstValidActionOnly) {
    // Three grids leave the level unfinished after the two taps below.
    ASSERT_NE(enterLevel(kFirstSlot, 30.0f, 3), nullptr);
    EXPECT_FLOAT_EQ(bar()->getTime(), 30.0f);
    EXPECT_TRUE(context()->isLevelEntered);
    advance(2.0);
    EXPECT_FALSE(level_->getIsStrated());
    EXPECT_FALSE(bar()->getIsRunning());

    tapField();
    EXPECT_TRUE(level_->getIsStrated());
    EXPECT_TRUE(bar()->getIsRunning());
    advance(1.0);
    const float afterOneSecond = bar()->getCurrentTimePosition();
    EXPECT_NEAR(afterOneSecond, 29.0f, 0.05f);

    // A later valid action neither restarts nor refills the bar.
    tapField();
    step();
    // One frame takes about 1/60 s off the bar, while a refill would put it back near 30, so a
    // plain less-than tells the two apart.
    EXPECT_LT(bar()->getCurrentTimePosition(), afterOneSecond);
}

TEST_F(LevelFrameworkTest, WinningWritesTheRemainingTimeAndAdvancesTheRun) {
    ASSERT_NE(enterLevel(kFirstSlot, 13.5f, 2), nullptr);
    tapField();
    advance(1.0);
    tapField();
    // The second tap completes the second of two grids and wins. The bar started at 13.5 with the
    // first tap and ran for one second, so about 12.5 is left to go into the pool.
    const float left = bar()->getCurrentTimePosition();
    EXPECT_NEAR(left, 12.5f, 0.05f);
    EXPECT_NEAR(context()->getProgressTime(), left, 1e-4f);
    EXPECT_EQ(context()->getCurrentLevelNumber(), kFirstSlot + 1);
    EXPECT_TRUE(level_->getIsFinished());
    EXPECT_FALSE(level_->getTouchListener()->isEnabled());

    // The bar stands still and the next screen is asked for half a second later.
    advance(0.45);
    EXPECT_FLOAT_EQ(bar()->getCurrentTimePosition(), left);
    EXPECT_EQ(screen<Bolo::LoadingScreen>(), nullptr);
    // 0.45 s was still short of the half second; 0.45 + 0.1 = 0.55 s is past it.
    advance(0.1);
    finishTransition();
    EXPECT_EQ(requestedNextScreen(), "SelectLevelScreenWithDone");
}

TEST_F(LevelFrameworkTest, ABossLeavesForTheBossDoneScreen) {
    ASSERT_NE(enterLevel(kBossSlot, 30.0f, 1), nullptr);
    EXPECT_TRUE(level_->getIsBoss());
    EXPECT_FALSE(level_->getGridsCounterBar()->isVisible());
    // The boss has a single grid, so this one tap both starts and wins the level.
    tapField();
    advance(0.6);
    finishTransition();
    EXPECT_EQ(requestedNextScreen(), "SelectLevelScreenWithDoneBoss");
    EXPECT_EQ(context()->getCurrentLevelNumber(), kBossSlot + 1);
}

TEST_F(LevelFrameworkTest, FinishingBeforeTheFirstActionWritesNothingButStillLeaves) {
    ASSERT_NE(enterLevel(kFirstSlot, 20.0f, 3), nullptr);
    // No tap has come yet, so the level is not started: the pool stays at 20 and the level number
    // at 0, but the exit is still set going with a 0.2 s delay.
    level_->finishLevel(true, 0.2f);
    // A second call with the opposite result and no delay must not change where the level goes:
    // the screen asked for is still the one that follows a win.
    level_->finishLevel(false, 0.0f);
    EXPECT_FALSE(level_->getIsFinished());
    EXPECT_FLOAT_EQ(context()->getProgressTime(), 20.0f);
    EXPECT_EQ(context()->getCurrentLevelNumber(), kFirstSlot);
    advance(0.3);
    finishTransition();
    EXPECT_EQ(requestedNextScreen(), "SelectLevelScreenWithDone");
}

TEST_F(LevelFrameworkTest, ASecondFinishDoesNotWriteTheResultAgain) {
    ASSERT_NE(enterLevel(kFirstSlot, 20.0f, 1), nullptr);
    tapField();
    const float written = context()->getProgressTime();
    // 3 serves as a marker. The bar still holds nearly 20, so a second write of the result would
    // overwrite it visibly.
    context()->setProgressTime(3.0f);
    level_->finishLevel(true, 0.5f);
    EXPECT_FLOAT_EQ(context()->getProgressTime(), 3.0f);
    EXPECT_EQ(context()->getCurrentLevelNumber(), kFirstSlot + 1);
    // Shows that the first finish did write the bar's time, as hardly any of the 20 seconds had
    // passed.
    EXPECT_GT(written, 19.0f);
}

TEST_F(LevelFrameworkTest, GridBoxesDropInOneAfterAnotherAndTickInRange) {
    // Cleared before the entry so that the count of exactly three drop sounds covers this level's
    // boxes and nothing earlier.
    clearSounds();
    ASSERT_NE(enterLevel(kFirstSlot, 30.0f, 3), nullptr);
    LL::GridNode* boxes = level_->getGridsCounterBar();
    ASSERT_NE(boxes, nullptr);
    ASSERT_EQ(boxes->getColumns(), 3);
    ASSERT_EQ(boxes->getChildrenCount(), 3u);
    std::vector<float> resting;
    for (int i = 0; i < 3; ++i) {
        // Holds the height of each cell's centre, where a box waits before it falls. The drop ends
        // one box height below that, as checked further down.
        resting.push_back(boxes->positionAt(0, i, eng::Vec2(0.5f, 0.5f)).y);
    }
    auto boxY = [&](int i) { return boxes->nodeAt(0, i)->getPositionY(); };

    // The first box falls at once, the second a quarter second later, the third at half.
    advance(0.1);
    // The waits add up to 0.1, 0.3 and 0.55 s, each a little after one box's start at 0, 0.25 or
    // 0.5 s. The next box must still be exactly at its waiting height.
    EXPECT_LT(boxY(0), resting[0]);
    EXPECT_FLOAT_EQ(boxY(1), resting[1]);
    advance(0.2);
    EXPECT_LT(boxY(1), resting[1]);
    EXPECT_FLOAT_EQ(boxY(2), resting[2]);
    advance(0.25);
    EXPECT_LT(boxY(2), resting[2]);
    advance(1.0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(boxY(i), resting[i] - boxes->nodeAt(0, i)->getContentSize().height, 0.01f);
    }
    EXPECT_EQ(countOf("grid_box_in.ogg"), 3);

    // Valid indices here are 0 to 2, so 3 and -1 lie just outside on either side and must add no
    // tick to any box.
    level_->checkGridsCounterBar(3);
    level_->checkGridsCounterBar(-1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(boxes->nodeAt(0, i)->getChildrenCount(), 0u);
    }
    // Index 1 is the second box. Its tick arrives as a child node with one sound, and has reached
    // full scale half a second later.
    level_->checkGridsCounterBar(1);
    EXPECT_EQ(boxes->nodeAt(0, 1)->getChildrenCount(), 1u);
    EXPECT_EQ(countOf("grid_box_on.ogg"), 1);
    advance(0.5);
    EXPECT_FLOAT_EQ(boxes->nodeAt(0, 1)->getChildren().front()->getScale(), 1.0f);
}

TEST_F(LevelFrameworkTest, KidsModeShowsGridProgressAndNeverTimesOut) {
    LaunchSettings settings;
    settings.profile.kidsMode = true;
    ASSERT_NE(enterLevel(1, 30.0f, 3, settings), nullptr);
    EXPECT_FALSE(level_->getGridsCounterBar()->isVisible());
    EXPECT_FLOAT_EQ(bar()->getProgressTimer()->getPercentage(), 0.0f);

    tapField();
    tapField();
    EXPECT_FALSE(bar()->getIsRunning());
    // In kids mode the bar measures grids instead of seconds: its length is the grid count, 3, and
    // two completed grids fill it to 200 / 3, about 66.7 percent.
    EXPECT_FLOAT_EQ(bar()->getTime(), 3.0f);
    advance(0.6);
    EXPECT_NEAR(bar()->getProgressTimer()->getPercentage(), 200.0f / 3.0f, 0.01f);

    // 40 seconds is more than the 30 in the pool, so a running bar would have run out and led to
    // the offer by now.
    advance(40.0);
    EXPECT_EQ(popup<Bolo::GoOnPopup>(), nullptr);
    // Neither the pool nor the run's level number are a kids-mode level's to change.
    tapField();
    EXPECT_FLOAT_EQ(context()->getProgressTime(), 30.0f);
    EXPECT_EQ(context()->getCurrentLevelNumber(), 0);
    advance(1.5);
    EXPECT_NE(screen<Bolo::KidsModeScoreScreen>(), nullptr);
}

TEST_F(LevelFrameworkTest, TheCardBonusAddsToTheBarAndToTheLevelStartTime) {
    // Launch and entry are separate here because the card must be in the collection before the
    // level works out its start time.
    launchWithTestLevels(2);
    const std::string levelName =
        Bolo::GameContext::sequenceItemLevelName(context()->levelSequenceItemAtNumber(kFirstSlot));
    // The run is drawn at random, so the card is looked up by the name of whichever level landed
    // in the slot. 0 means that none matched.
    int cardType = 0;
    for (const auto& entry : context()->getCardsRef()) {
        const int type = entry.asValueMap().at("Type").asInt();
        if (context()->cardLevelNameAtType(type) == levelName) {
            cardType = type;
            break;
        }
    }
    ASSERT_NE(cardType, 0) << "no card for " << levelName;
    context()->addCard(Bolo::Card::createWithType(cardType));
    const float bonus = context()->getIncreaseCardTime(context()->bestCardForLevel(levelName));
    ASSERT_GT(bonus, 0.0f);

    ASSERT_NE(enter(kFirstSlot, 20.0f), nullptr);
    EXPECT_FLOAT_EQ(bar()->getTime(), 20.0f + bonus);
    EXPECT_FLOAT_EQ(context()->levelStartTime, 20.0f + bonus);
    tapField();
    // The tolerance of 0.02 s is slightly more than one frame of 1/60 s.
    EXPECT_NEAR(bar()->getCurrentTimePosition(), 20.0f + bonus, 0.02f);
}

TEST_F(LevelFrameworkTest, PauseComesFromTheButtonTheBackKeyAndLosingFocus) {
    ASSERT_NE(enterLevel(kFirstSlot, 30.0f, 3), nullptr);
    tapField();

    const std::vector<std::function<void()>> ways = {
        [this] { harness().tap(level_->getPauseButton()); },
        [this] { harness().pressBack(); },
        [this] {
            harness().enterBackground();
            harness().enterForeground();
        },
    };
    for (std::size_t way = 0; way < ways.size(); ++way) {
        // Adds the index of the way to any failure message: 0 is the button, 1 the back key, 2 the
        // trip to the background.
        SCOPED_TRACE(way);
        ways[way]();
        step();
        ASSERT_NE(popup<Bolo::PausePopup>(), nullptr);
        EXPECT_TRUE(level_->getIsPaused());
        EXPECT_TRUE(bar()->getIsPaused());

        // Any second way while the popup is open opens nothing more.
        for (const auto& again : ways) {
            again();
            step();
        }
        // The repeated presses include the back key, and exactly one popup must be left after
        // them.
        EXPECT_EQ(harness().findAll<Bolo::PausePopup>().size(), 1u);

        const float held = bar()->getCurrentTimePosition();
        advance(1.0);
        EXPECT_FLOAT_EQ(bar()->getCurrentTimePosition(), held);

        // Closing is part of the loop's contract: the next way has to start from a running level
        // without a popup.
        popup<Bolo::PausePopup>()->close();
        advance(1.0);
        EXPECT_EQ(popup<Bolo::PausePopup>(), nullptr);
        EXPECT_FALSE(level_->getIsPaused());
        EXPECT_TRUE(bar()->getIsRunning());
        EXPECT_LT(bar()->getCurrentTimePosition(), held);
    }
}

TEST_F(LevelFrameworkTest, ClosingAPopupResumesEveryActionAndScheduleOfTheLevel) {
    ASSERT_NE(enterLevel(kFirstSlot, 30.0f, 3), nullptr);
    tapField();
    // The schedule sits on a child of the level and the action on a grandchild, so the test fails
    // if pausing reaches only the level node itself.
    eng::Node* deep = eng::Node::create();
    eng::Node* child = eng::Node::create();
    level_->addChild(deep);
    deep->addChild(child);
    // The move must outlast the few frames before the tip opens; otherwise the child could not
    // move on after closing, as checked at the end.
    child->runAction(eng::MoveBy::create(2.0f, eng::Vec2(100.0f, 0.0f)));
    int ticks = 0;
    deep->schedule([&ticks](float) { ++ticks; }, "probe");
    step(2);

    level_->showTip();
    step();
    ASSERT_NE(popup<Bolo::TipPopup>(), nullptr);
    // A pause while the tip is open is ignored, and so is a second tip.
    level_->pauseLevel();
    level_->showTip();
    step();
    EXPECT_EQ(popup<Bolo::PausePopup>(), nullptr);
    EXPECT_EQ(harness().findAll<Bolo::TipPopup>().size(), 1u);

    const float x = child->getPositionX();
    const int ticksHeld = ticks;
    const float held = bar()->getCurrentTimePosition();
    advance(1.0);
    EXPECT_FLOAT_EQ(child->getPositionX(), x);
    EXPECT_EQ(ticks, ticksHeld);
    EXPECT_FLOAT_EQ(bar()->getCurrentTimePosition(), held);

    // The back key closes the tip, and the second that follows leaves time for the level to
    // resume.
    harness().pressBack();
    advance(1.0);
    EXPECT_EQ(popup<Bolo::TipPopup>(), nullptr);
    EXPECT_GT(child->getPositionX(), x);
    EXPECT_GT(ticks, ticksHeld);
    EXPECT_LT(bar()->getCurrentTimePosition(), held);
}

TEST_F(LevelFrameworkTest, TheHelpButtonWobblesUntilTheFirstAction) {
    ASSERT_NE(enterLevel(kFirstSlot, 30.0f, 3), nullptr);
    Bolo::PushButton* help = level_->getHelpButton();
    float largest = 0.0f;
    // 60 * 5 - 5 = 295 frames, just short of five seconds at 60 frames a second, in which the
    // button must not move at all.
    for (int frame = 0; frame < 60 * 5 - 5; ++frame) {
        step();
        largest = std::max(largest, std::abs(help->getRotation()));
    }
    EXPECT_FLOAT_EQ(largest, 0.0f);
    // These 300 frames reach to almost ten seconds, enough to catch the first wobble. The absolute
    // value is taken because the button swings to both sides.
    for (int frame = 0; frame < 60 * 5; ++frame) {
        step();
        largest = std::max(largest, std::abs(help->getRotation()));
    }
    EXPECT_GT(largest, 10.0f);

    tapField();
    // The tap may land in the middle of a wobble, so the button has to be upright again within 0.2
    // s and not just stop where it is.
    advance(0.2);
    EXPECT_FLOAT_EQ(help->getRotation(), 0.0f);
    advance(6.0);
    EXPECT_FLOAT_EQ(help->getRotation(), 0.0f);
}

TEST_F(LevelFrameworkTest, TheHelpButtonWobblesAgainAndAgainAfterPausesOfOneToFourSeconds) {
    ASSERT_NE(enterLevel(kFirstSlot, 60.0f, 3), nullptr);
    Bolo::PushButton* help = level_->getHelpButton();
    // Frames in which a wobble starts: the button turns from rest towards its first side (it
    // also passes 0 halfway through the swing back, on its way to the other side).
    std::vector<int> starts;
    float previous = 0.0f;
    // 2400 frames make 40 s. The first wobble starts at about 5 s, and eight more cycles of at
    // most 4.3 s end by 39.4 s, which gives the nine starts required below. No tap is made, since
    // that would end the wobbling.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        step();
        const float rotation = help->getRotation();
        if (previous == 0.0f && rotation > 0.0f) {
            starts.push_back(frame);
        }
        previous = rotation;
    }
    ASSERT_GE(starts.size(), 9u) << "a wobble and its pause take 4.3 s at most";
    std::vector<int> gaps;
    for (std::size_t i = 1; i < starts.size(); ++i) {
        gaps.push_back(starts[i] - starts[i - 1]);
        // Three turns of 0.1 s, then the pause drawn for that wobble.
        const double seconds = gaps.back() / 60.0;
        // The shortest cycle is 0.3 + 1 = 1.3 s and the longest 0.3 + 4 = 4.3 s. Starts are seen
        // only on whole frames, so two frames of slack are allowed: 76 to 260 frames.
        EXPECT_GE(seconds, 1.3 - 2.0 / 60.0) << "wobble " << i;
        EXPECT_LE(seconds, 4.3 + 2.0 / 60.0) << "wobble " << i;
    }
    // Fails only if every gap equals the first one; a single different pause is enough to pass.
    EXPECT_NE(std::count(gaps.begin(), gaps.end(), gaps.front()),
              static_cast<std::ptrdiff_t>(gaps.size()))
        << "every pause is drawn afresh";
}

TEST_F(LevelFrameworkTest, TimeOutOffersExtraTimeThatBuysAFreshFiveSecondBar) {
    ASSERT_NE(enterLevel(kFirstSlot, 1.0f, 3), nullptr);
    // The purchase below costs 10 gems, which takes the count from 25 to 15.
    context()->setGemsCount(25, false);
    clearSounds();
    tapField();
    advance(1.05);
    EXPECT_FALSE(bar()->getIsRunning());
    EXPECT_EQ(countOf("timer_stop.ogg"), 1);
    EXPECT_FALSE(level_->getTouchListener()->isEnabled());

    // The offer opens half a second after the stop sound.
    advance(0.4);
    EXPECT_EQ(popup<Bolo::GoOnPopup>(), nullptr);
    // The stop came about 0.05 s before the previous check sequence began, so 0.05 + 0.4 is still
    // under half a second and another 0.15 goes past it.
    advance(0.15);
    ASSERT_NE(popup<Bolo::GoOnPopup>(), nullptr);
    EXPECT_EQ(level_->getGoOnPopup(), popup<Bolo::GoOnPopup>());
    EXPECT_EQ(context()->getGoOnPopupCount(), 1);

    // Lets the popup finish appearing, while staying well inside its five-second clock, before the
    // button is tapped.
    advance(1.0);
    tapSprite("popups_button.png");
    EXPECT_EQ(context()->getGemsCount(), 15);
    advance(0.5);
    EXPECT_EQ(popup<Bolo::GoOnPopup>(), nullptr);
    EXPECT_EQ(level_->getGoOnPopup(), nullptr);
    ASSERT_NE(popup<Bolo::CountdownPopup>(), nullptr);
    // The new bar lasts five seconds whatever the level began with, here one second. It is full
    // but stands still while the countdown is open.
    EXPECT_FLOAT_EQ(bar()->getTime(), 5.0f);
    EXPECT_FLOAT_EQ(bar()->getProgressTimer()->getPercentage(), 100.0f);
    EXPECT_FALSE(bar()->getIsRunning());

    // The countdown closes itself; only then does the bar run and the level take touches.
    advance(3.5);
    EXPECT_EQ(popup<Bolo::CountdownPopup>(), nullptr);
    EXPECT_TRUE(bar()->getIsRunning());
    EXPECT_TRUE(level_->getTouchListener()->isEnabled());
    // The countdown uses up most of the 3.5 s, so less than one second of the new bar may have
    // gone.
    EXPECT_GT(bar()->getCurrentTimePosition(), 4.0f);
    EXPECT_LE(bar()->getCurrentTimePosition(), 5.0f);
}

TEST_F(LevelFrameworkTest, LettingTheOfferRunOutOpensTheScoreScreen) {
    ASSERT_NE(enterLevel(kFirstSlot, 0.5f, 3), nullptr);
    host().setAnswer(LL::HostMethods::logEvent);
    tapField();
    // The bar runs out after 0.5 s and the offer opens 0.5 s later, so 1.2 s is enough to find it
    // open.
    advance(1.2);
    ASSERT_NE(popup<Bolo::GoOnPopup>(), nullptr);
    clearLog();
    // Half a second of pop-in, five seconds of clock, and the fade away.
    advance(6.5);
    EXPECT_EQ(popup<Bolo::GoOnPopup>(), nullptr);
    finishTransition();
    EXPECT_NE(screen<Bolo::ScoreScreen>(), nullptr);
    // The name must match the logged string letter for letter, unusual spelling included.
    EXPECT_TRUE(loggedEvent("buy_time_popup_dissapear"));
}

}  // namespace
}  // namespace scenario
