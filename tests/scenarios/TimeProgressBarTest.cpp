// The level's time bar on a running screen: its countdown over real frames, its six events,
// its looks per state and the kids-mode progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "flow/MainScreen.h"
#include "levels/TimeProgressBar.h"
#include "state/GameContext.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

// The colour tells the state: blue while the bar waits, is paused or has been stopped, orange
// while it counts, green all the time in kids mode.
constexpr const char* kBlue = "timer_progress_bar_blue.png";
constexpr const char* kOrange = "timer_progress_bar_orange.png";
constexpr const char* kGreen = "timer_progress_bar_green.png";
// The count loses a little to float sums over many frames.
constexpr float kTimeTolerance = 1e-3f;

// Puts a bar on the main screen and records its events in the order they fire, so a test can check
// both their number and their sequence.
class TimeProgressBarTest : public ShellScenario {
protected:
    void SetUp() override {
        ShellScenario::SetUp();
        launchToMainScreen();
    }

    // A bar on the running screen whose events all go to `events`.
    Bolo::TimeProgressBar* makeBar() {
        Bolo::TimeProgressBar* bar = Bolo::TimeProgressBar::create();
        EXPECT_NE(bar, nullptr);
        if (bar == nullptr) {
            return nullptr;
        }
        // Recorders are set before anything is started, so the very first event is caught. A test
        // may replace one afterwards.
        bar->setStartTimeEvent(recorder("start"));
        bar->setChangeTimeEvent(recorder("change"));
        bar->setPauseTimeEvent(recorder("pause"));
        bar->setResumeTimeEvent(recorder("resume"));
        bar->setStopTimeEvent(recorder("stop"));
        bar->setEndTimeEvent(recorder("end"));
        eng::Layer* ui = screen<Bolo::MainScreen>()->getUILayer();
        const eng::Size& size = ui->getContentSize();
        bar->setPosition(0.5f * size.width, 0.87f * size.height);
        // The bar counts with the frames of the running screen, so it has to be in the scene
        // before time is advanced.
        ui->addChild(bar);
        return bar;
    }

    // A bar of `time` seconds from `position`, started and run for `seconds`.
    Bolo::TimeProgressBar* runningBar(float time, float position, double seconds) {
        Bolo::TimeProgressBar* bar = makeBar();
        if (bar != nullptr) {
            // The time comes before start(), because a bar that is already running ignores
            // setTime().
            bar->setTime(time, position);
            bar->start();
            advance(seconds);
        }
        return bar;
    }

    Bolo::TimeProgressBar::TimeEvent recorder(const std::string& name) {
        // The name is copied into the handler, as the parameter is gone by the time an event
        // fires. The handler also keeps the fixture's address, so the bar must not fire once the
        // fixture is destroyed.
        return [this, name](Bolo::TimeProgressBar* bar) {
            events_.push_back(name);
            if (name == "change") {
                changePositions_.push_back(bar->getCurrentTimePosition());
            }
        };
    }

    static eng::Label* label(const Bolo::TimeProgressBar* bar) {
        // The seconds are the first child of their plate.
        return dynamic_cast<eng::Label*>(bar->getLabelBg()->getChildren().at(0));
    }
    static std::string shownText(const Bolo::TimeProgressBar* bar) {
        return label(bar)->getString();
    }
    static float percent(const Bolo::TimeProgressBar* bar) {
        return bar->getProgressTimer()->getPercentage();
    }
    static std::string barFrame(const Bolo::TimeProgressBar* bar) {
        return bar->getProgressTimer()->getSprite()->getSpriteFrameName();
    }
    long count(const std::string& name) const {
        return std::count(events_.begin(), events_.end(), name);
    }

    std::vector<std::string> events_;
    // The time left at each change event, in firing order, used to show that the count only falls.
    std::vector<float> changePositions_;
};

TEST_F(TimeProgressBarTest, IsBuiltAsAHolderWithTheBarAndTheSecondsOnTheirPlate) {
    Bolo::TimeProgressBar* bar = makeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), bar->getBgSprite()->getContentSize());
    EXPECT_EQ(bar->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(bar->getBgSprite()->getSpriteFrameName(), "timer_holder.png");
    EXPECT_EQ(bar->getBgSprite()->getLocalZOrder(), 1);

    const eng::Size& size = bar->getContentSize();
    eng::ProgressTimer* timer = bar->getProgressTimer();
    EXPECT_EQ(timer->getParent(), bar);
    EXPECT_EQ(timer->getLocalZOrder(), 4);
    EXPECT_EQ(timer->getType(), eng::ProgressTimer::Type::Bar);
    EXPECT_EQ(timer->getMidpoint(), eng::Vec2(0.0f, 0.0f));
    EXPECT_EQ(timer->getBarChangeRate(), eng::Vec2(1.0f, 0.0f));
    EXPECT_EQ(timer->getPosition(), eng::Vec2(0.5f * size.width, 0.5f * size.height));
    // A new bar looks full although no time is set and the label below reads 00.00.
    EXPECT_FLOAT_EQ(percent(bar), 100.0f);
    EXPECT_EQ(barFrame(bar), kBlue);

    eng::Sprite* plate = bar->getLabelBg();
    EXPECT_EQ(plate->getSpriteFrameName(), "timer_number_bg.png");
    EXPECT_TRUE(plate->isVisible());
    EXPECT_EQ(plate->getLocalZOrder(), 5);
    EXPECT_EQ(plate->getPosition(), eng::Vec2(0.5f * size.width, 0.54f * size.height));

    eng::Label* seconds = label(bar);
    ASSERT_NE(seconds, nullptr);
    EXPECT_EQ(seconds->getFontName(), "Khand_bolo3.fnt");
    EXPECT_EQ(seconds->getString(), "00.00");
    EXPECT_FLOAT_EQ(seconds->getScale(), 0.39f);
    EXPECT_EQ(seconds->getColor(), eng::Color3B(230, 199, 143));
    EXPECT_EQ(seconds->getPosition(), eng::Vec2(0.5f * plate->getContentSize().width,
                                                0.45f * plate->getContentSize().height));
}

TEST_F(TimeProgressBarTest, SetTimeFillsTheShareOfTheStartPositionAndPrintsTheTotal) {
    struct Case {
        float time;
        float position;
        float percent;
        const char* text;
    };
    // The fill is position / time, so 15 of 30 gives 50 percent, while the text shows the total
    // and not the position: 30.00 in that row too.
    const Case cases[] = {
        {30.0f, -1.0f, 100.0f, "30.00"},  // negative: a full bar
        {30.0f, 45.0f, 100.0f, "30.00"},  // capped at the total
        {30.0f, 15.0f, 50.0f, "30.00"},
        {7.5f, 0.0f, 0.0f, "07.50"},
    };
    Bolo::TimeProgressBar* bar = makeBar();
    ASSERT_NE(bar, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setTime(" << c.time << ", " << c.position << ")");
        bar->setTime(c.time, c.position);
        EXPECT_FLOAT_EQ(bar->getTime(), c.time);
        EXPECT_FLOAT_EQ(percent(bar), c.percent);
        EXPECT_EQ(shownText(bar), c.text);
        // A frame without start() must leave the fill where it was.
        step();
        EXPECT_FLOAT_EQ(percent(bar), c.percent);
    }
    EXPECT_TRUE(events_.empty());
}

TEST_F(TimeProgressBarTest, SetTimeWhileRunningChangesNothing) {
    Bolo::TimeProgressBar* bar = runningBar(10.0f, -1.0f, 1.0);
    ASSERT_NE(bar, nullptr);
    const float before = percent(bar);
    bar->setTime(99.0f, -1.0f);
    EXPECT_FLOAT_EQ(bar->getTime(), 10.0f);
    EXPECT_FLOAT_EQ(percent(bar), before);
    // The label could be overwritten even if the time were not, so it is checked separately.
    EXPECT_NE(shownText(bar), "99.00");
    step();
    // The run goes on as if nothing had been asked: 10 - 1 - 1/60, as a step is one frame of a
    // sixtieth of a second.
    EXPECT_NEAR(bar->getCurrentTimePosition(), 9.0f - 1.0f / 60.0f, kTimeTolerance);
}

TEST_F(TimeProgressBarTest, ARunOfTwoSecondsEndsOnceEmptyWithTheLastChangeAfterTheEnd) {
    Bolo::TimeProgressBar* bar = makeBar();
    ASSERT_NE(bar, nullptr);
    bar->setTime(2.0f, -1.0f);
    bar->start();
    EXPECT_TRUE(bar->getIsRunning());
    EXPECT_EQ(barFrame(bar), kOrange);
    // Starting fires just this one event; changes come only with the frames that follow.
    ASSERT_EQ(events_, std::vector<std::string>{"start"});
    EXPECT_FLOAT_EQ(bar->getCurrentTimePosition(), 2.0f);

    advance(1.0);
    EXPECT_NEAR(bar->getCurrentTimePosition(), 1.0f, kTimeTolerance);
    EXPECT_NEAR(percent(bar), 50.0f, 1.0f);
    EXPECT_EQ(shownText(bar), "01.00");
    EXPECT_EQ(count("end"), 0);

    // 1.0 + 1.1 = 2.1, a tenth of a second past the end, enough to absorb the rounding of the
    // frame sums.
    advance(1.1);
    EXPECT_EQ(count("end"), 1);
    EXPECT_FALSE(bar->getIsRunning());
    EXPECT_FALSE(bar->getIsPaused());
    EXPECT_FLOAT_EQ(bar->getCurrentTimePosition(), 0.0f);
    EXPECT_EQ(shownText(bar), "00.00");
    EXPECT_FLOAT_EQ(percent(bar), 0.0f);
    EXPECT_FALSE(bar->isScheduled(Bolo::TimeProgressBar::kTimerKey));

    // One change per frame of the run, about two seconds' worth, the last one after the end.
    EXPECT_NEAR(static_cast<double>(count("change")), 120.0, 1.0);
    ASSERT_GE(events_.size(), 3u);
    // Within the last frame the end event goes out first and the change to 0 follows. A handler of
    // the change event must therefore cope with a bar that has already ended.
    EXPECT_EQ(events_[events_.size() - 2], "end");
    EXPECT_EQ(events_.back(), "change");
    EXPECT_FLOAT_EQ(changePositions_.back(), 0.0f);
    // Strictly falling, so no position is reported twice, not even the final 0.
    for (std::size_t i = 1; i < changePositions_.size(); ++i) {
        EXPECT_LT(changePositions_[i], changePositions_[i - 1]);
    }

    const std::size_t seen = events_.size();
    advance(0.5);
    EXPECT_EQ(events_.size(), seen);
}

TEST_F(TimeProgressBarTest, ANewStartAfterTheEndBeginsAgainFromTheStartPosition) {
    Bolo::TimeProgressBar* bar = makeBar();
    ASSERT_NE(bar, nullptr);
    // Starting from 1 of 2 seconds, the run lasts only one second and the bar begins half full.
    bar->setTime(2.0f, 1.0f);
    EXPECT_FLOAT_EQ(percent(bar), 50.0f);
    bar->start();
    advance(1.2);
    ASSERT_EQ(count("end"), 1);

    bar->start();
    EXPECT_TRUE(bar->getIsRunning());
    // Back to the start position given to setTime(), neither to the full 2 seconds nor to the 0 it
    // had reached.
    EXPECT_FLOAT_EQ(bar->getCurrentTimePosition(), 1.0f);
    EXPECT_FLOAT_EQ(percent(bar), 50.0f);
    advance(0.5);
    EXPECT_NEAR(bar->getCurrentTimePosition(), 0.5f, kTimeTolerance);
    // The share is still taken of the whole time: 0.5 of 2 seconds is 25 percent, not half.
    EXPECT_NEAR(percent(bar), 25.0f, 1.0f);
    advance(0.6);
    EXPECT_EQ(count("end"), 2);
    EXPECT_EQ(count("start"), 2);
}

TEST_F(TimeProgressBarTest, PauseAndResumeKeepTheRemainingTimeAndSwitchTheColour) {
    Bolo::TimeProgressBar* bar = runningBar(10.0f, -1.0f, 1.0);
    ASSERT_NE(bar, nullptr);

    bar->pause();
    EXPECT_TRUE(bar->getIsPaused());
    // Paused is a state within running, so both flags are set. Code that asks only getIsRunning()
    // will take a paused bar for a counting one.
    EXPECT_TRUE(bar->getIsRunning());
    EXPECT_EQ(barFrame(bar), kBlue);
    const float remaining = bar->getCurrentTimePosition();
    EXPECT_NEAR(remaining, 9.0f, kTimeTolerance);
    EXPECT_EQ(shownText(bar), "09.00");
    // The bar freezes one frame after the count.
    step();
    const float frozen = percent(bar);
    advance(2.0);
    EXPECT_FLOAT_EQ(bar->getCurrentTimePosition(), remaining);
    EXPECT_FLOAT_EQ(percent(bar), frozen);
    EXPECT_NEAR(frozen, 90.0f, 0.5f);

    bar->resume();
    EXPECT_FALSE(bar->getIsPaused());
    EXPECT_EQ(barFrame(bar), kOrange);
    advance(1.0);
    EXPECT_NEAR(bar->getCurrentTimePosition(), 8.0f, kTimeTolerance);
    EXPECT_LT(percent(bar), frozen);
    EXPECT_EQ(count("pause"), 1);
    EXPECT_EQ(count("resume"), 1);

    // The bar still runs out: the pause only shifted the end by its length.
    advance(8.1);
    EXPECT_EQ(count("end"), 1);
    EXPECT_FLOAT_EQ(percent(bar), 0.0f);
}

TEST_F(TimeProgressBarTest, PauseAndResumeOutsideTheirStatesFireNothing) {
    Bolo::TimeProgressBar* bar = makeBar();
    ASSERT_NE(bar, nullptr);
    bar->setTime(5.0f, -1.0f);
    bar->pause();   // not running
    bar->resume();  // not paused
    bar->stop();    // not running
    EXPECT_TRUE(events_.empty());
    EXPECT_FALSE(bar->getIsPaused());
    EXPECT_EQ(barFrame(bar), kBlue);

    bar->start();
    bar->resume();  // running, not paused
    bar->pause();
    bar->pause();  // already paused
    // The second pause left no trace; a repeated call in the same state is ignored, and so is the
    // second resume below.
    EXPECT_EQ(events_, (std::vector<std::string>{"start", "pause"}));
    bar->resume();
    bar->resume();
    EXPECT_EQ(events_, (std::vector<std::string>{"start", "pause", "resume"}));
}

TEST_F(TimeProgressBarTest, AResumeInTheFrameOfThePauseLeavesTheBarRunning) {
    Bolo::TimeProgressBar* bar = runningBar(10.0f, -1.0f, 1.0);
    ASSERT_NE(bar, nullptr);
    bar->pause();
    // No frame passes between the two calls. The fill freezes one frame after a pause, and a
    // freeze that arrives late must not hold a bar that has already been resumed.
    bar->resume();
    const float before = percent(bar);
    advance(1.0);
    // 10 - 1 - 1: the pause took no time, so none is lost or gained.
    EXPECT_NEAR(bar->getCurrentTimePosition(), 8.0f, kTimeTolerance);
    EXPECT_LT(percent(bar), before);
}

TEST_F(TimeProgressBarTest, StopReturnsToTheStartPositionAndCountsNoMore) {
    Bolo::TimeProgressBar* bar = runningBar(10.0f, 6.0f, 1.0);
    ASSERT_NE(bar, nullptr);
    bar->stop();
    EXPECT_FALSE(bar->getIsRunning());
    EXPECT_EQ(barFrame(bar), kBlue);
    // After a stop the fill and the count differ. The fill jumps back to the start position, 6 of
    // 10, while the text and the position stay at the 5 seconds that were left. Only the next
    // start() sets the position to 6 again.
    EXPECT_FLOAT_EQ(percent(bar), 60.0f);
    EXPECT_EQ(shownText(bar), "05.00");
    EXPECT_EQ(events_.back(), "stop");

    const std::size_t seen = events_.size();
    advance(1.0);
    EXPECT_EQ(events_.size(), seen);
    EXPECT_FLOAT_EQ(percent(bar), 60.0f);
    EXPECT_NEAR(bar->getCurrentTimePosition(), 5.0f, kTimeTolerance);

    bar->start();
    EXPECT_FLOAT_EQ(bar->getCurrentTimePosition(), 6.0f);
}

TEST_F(TimeProgressBarTest, AStopWhilePausedLetsTheNextStartCount) {
    Bolo::TimeProgressBar* bar = runningBar(10.0f, -1.0f, 1.0);
    ASSERT_NE(bar, nullptr);
    bar->pause();
    // One frame lets the pause take hold in the fill as well, so the stop has to undo all of it.
    step();
    bar->stop();
    EXPECT_FALSE(bar->getIsPaused());

    bar->start();
    advance(1.0);
    // The new run starts from the full 10 seconds and not from the 9 at which the old one was
    // paused.
    EXPECT_NEAR(bar->getCurrentTimePosition(), 9.0f, kTimeTolerance);
    EXPECT_NEAR(percent(bar), 90.0f, 1.0f);
}

TEST_F(TimeProgressBarTest, TheEndHandlerMayGiveAFreshBarAndStartItAgain) {
    Bolo::TimeProgressBar* bar = makeBar();
    ASSERT_NE(bar, nullptr);
    // Replaces the recorder set by makeBar(), so it notes the end itself. setTime() has an effect
    // here because the bar no longer counts as running when the handler is called.
    bar->setEndTimeEvent([this](Bolo::TimeProgressBar* ended) {
        events_.push_back("end");
        ended->setTime(5.0f, -1.0f);
        ended->start();
    });
    bar->setTime(1.0f, -1.0f);
    bar->start();
    advance(1.1);
    ASSERT_EQ(count("end"), 1);
    EXPECT_TRUE(bar->getIsRunning());
    EXPECT_FLOAT_EQ(bar->getTime(), 5.0f);
    advance(1.0);
    // The first run ends after 1.0 of the 1.1 seconds, so the new one has 0.1 behind it and then
    // 1.0 more: 5 - 1.1 = 3.9, which is 78 percent of 5. The tolerance leaves room for a few
    // frames.
    EXPECT_NEAR(bar->getCurrentTimePosition(), 3.9f, 0.05f);
    EXPECT_NEAR(percent(bar), 78.0f, 1.5f);
}

TEST_F(TimeProgressBarTest, InKidsModeTheBarIsGreenWithoutPlateAndAnimatesToItsShare) {
    // Set before the bar is made, since its colour and the hidden plate are checked right after
    // creation, before any time is set.
    Bolo::GameContext::shared()->setKidsMode(true);
    Bolo::TimeProgressBar* bar = makeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(barFrame(bar), kGreen);
    EXPECT_FALSE(bar->getLabelBg()->isVisible());

    // Position 0 is set at once; any other share eases there in half a second.
    bar->setTime(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(percent(bar), 0.0f);
    bar->setTime(3.0f, 1.0f);
    // The animation has only begun, so the old share still shows in the frame of the call.
    EXPECT_FLOAT_EQ(percent(bar), 0.0f);
    advance(0.25);
    // Eased out: well past the linear half-way mark at half time.
    EXPECT_GT(percent(bar), 0.5f * 100.0f / 3.0f);
    EXPECT_LT(percent(bar), 100.0f / 3.0f);
    advance(0.25);
    EXPECT_NEAR(percent(bar), 100.0f / 3.0f, 1e-3f);
    advance(0.5);
    EXPECT_NEAR(percent(bar), 100.0f / 3.0f, 1e-3f);
    EXPECT_EQ(barFrame(bar), kGreen);

    // A share set at once while the last one still moves is the one that stays.
    bar->setTime(3.0f, 3.0f);
    advance(0.1);
    bar->setTime(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(percent(bar), 0.0f);
    // Longer than the half second of the first animation, so a leftover of it on its way to 100
    // percent would show.
    advance(0.6);
    EXPECT_FLOAT_EQ(percent(bar), 0.0f);
}

TEST_F(TimeProgressBarTest, FormatTimerLabelPrintsFiveCharactersWithTwoDecimals) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Five characters are the least, filled with a zero in front; 200.50 simply takes six. The
    // value is rounded to two decimals, so 59.994 gives 59.99 while 9.999 goes up to 10.00.
    const Case cases[] = {
        {7.5f, "07.50"}, {0.0f, "00.00"}, {200.5f, "200.50"}, {59.994f, "59.99"}, {9.999f, "10.00"},
    };
    Bolo::TimeProgressBar* bar = makeBar();
    ASSERT_NE(bar, nullptr);
    for (const Case& c : cases) {
        bar->formatTimerLabel(c.seconds);
        EXPECT_EQ(shownText(bar), c.text) << c.seconds;
    }
}

TEST_F(TimeProgressBarTest, TheLabelPulsesAndTheFlashFadesEveryTime) {
    Bolo::TimeProgressBar* bar = makeBar();
    ASSERT_NE(bar, nullptr);
    bar->animTimerLabel();
    // The label grows from 0.39 to 0.5 in a tenth of a second and needs another tenth to return,
    // so the two checks meet its peak and its end.
    advance(0.1);
    EXPECT_NEAR(label(bar)->getScale(), 0.5f, 1e-4f);
    advance(0.1);
    EXPECT_NEAR(label(bar)->getScale(), 0.39f, 1e-4f);

    eng::Sprite* orange = bar->getBackProgressSprite();
    eng::Sprite* blue = bar->getBackProgressSprite2();
    const eng::Size& holder = bar->getBgSprite()->getContentSize();
    // The first flash leaves the orange sprite at opacity 0. The second pass shows that each call
    // sets it back to 255 and puts both sprites in place again.
    for (int flash = 0; flash < 2; ++flash) {
        SCOPED_TRACE(flash);
        bar->showBgProgress();
        EXPECT_EQ(orange->getParent(), bar->getBgSprite());
        EXPECT_EQ(blue->getParent(), bar->getBgSprite());
        EXPECT_EQ(orange->getLocalZOrder(), 2);
        EXPECT_EQ(blue->getLocalZOrder(), 1);
        EXPECT_EQ(orange->getPosition(), eng::Vec2(0.5f * holder.width, 0.5f * holder.height));
        EXPECT_EQ(orange->getBlendFunc(), (eng::BlendFunc{0x0306, 1}));
        EXPECT_EQ(orange->getOpacity(), 255);
        advance(0.15);
        // Only the orange sprite in front fades; the blue one behind it stays fully visible.
        EXPECT_EQ(orange->getOpacity(), 0);
        EXPECT_EQ(blue->getOpacity(), 255);
    }
}

}  // namespace
}  // namespace scenario
