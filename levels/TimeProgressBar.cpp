/*
 * Counts time down and keeps a bar, a seconds label and the owner's callbacks in step with it.
 * setTime stores the total and the start position; start then launches two parallel countdowns
 * from there: an action that shrinks the bar, and a scheduled tick that lowers
 * currentTimePosition_, writes the label and decides when time is up. isRunning_ and isPaused_
 * guard the control methods, so a call that does not fit the state does nothing. pause freezes
 * both countdowns, and releaseFreeze thaws them for resume and stop. init must have succeeded
 * first, because the other methods use the timer and the label untested.
 */
#include "levels/TimeProgressBar.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <new>
#include <utility>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Scheduler.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr const char* kHolderFrame = "timer_holder.png";
constexpr const char* kPlateFrame = "timer_number_bg.png";
constexpr const char* kOrangeFrame = "timer_progress_bar_orange.png";
constexpr const char* kBlueFrame = "timer_progress_bar_blue.png";
constexpr const char* kGreenFrame = "timer_progress_bar_green.png";
constexpr const char* kLabelFont = "Khand_bolo3.fnt";

constexpr int kHolderZ = 1;
constexpr int kProgressZ = 4;
constexpr int kPlateZ = 5;
// Order among the holder's own children, not comparable with the values above, which order the
// children of the bar.
constexpr int kFlashBlueZ = 1;
constexpr int kFlashOrangeZ = 2;

constexpr float kPlateX = 0.5f;
constexpr float kPlateY = 0.54f;
constexpr float kLabelX = 0.5f;
constexpr float kLabelY = 0.45f;
constexpr float kLabelScale = 0.39f;
constexpr float kLabelPulseScale = 0.5f;
constexpr float kLabelPulseSeconds = 0.1f;
constexpr eng::Color3B kLabelColor{230, 199, 143};

constexpr float kKidsAnimationSeconds = 0.5f;
constexpr float kFlashSeconds = 0.15f;
constexpr float kFullPercent = 100.0f;

bool isKidsMode() {
    return GameContext::shared()->getKidsMode();
}

// The result is in the node's own coordinates, the ones its children are placed in, so the node's
// position plays no part.
eng::Vec2 centreOf(const eng::Node* node) {
    const eng::Size& size = node->getContentSize();
    return eng::Vec2(0.5f * size.width, 0.5f * size.height);
}

}  // namespace

TimeProgressBar* TimeProgressBar::create() {
    auto* bar = new (std::nothrow) TimeProgressBar();
    if (bar == nullptr) {
        return nullptr;
    }
    if (!bar->init()) {
        // Deleted directly, because autorelease has not yet taken the bar over.
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

TimeProgressBar::~TimeProgressBar() = default;

bool TimeProgressBar::init() {
    if (!eng::Node::init()) {
        return false;
    }
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    // The sheet must be in the cache before the frames below are looked up by name.
    frames->addSpriteFramesWithFile(kSheet);

    bgSprite_ = eng::Sprite::createWithSpriteFrameName(kHolderFrame);
    // The two flash sprites get no parent until showBgProgress runs; until then the RefPtr members
    // keep them alive.
    backProgressSprite_ = eng::Sprite::createWithSpriteFrameName(kOrangeFrame);
    backProgressSprite2_ = eng::Sprite::createWithSpriteFrameName(kBlueFrame);
    stoppedFrame_ = frames->getSpriteFrameByName(kBlueFrame);
    runningFrame_ = frames->getSpriteFrameByName(kOrangeFrame);
    kidsFrame_ = frames->getSpriteFrameByName(kGreenFrame);
    labelBg_ = eng::Sprite::createWithSpriteFrameName(kPlateFrame);
    if (!bgSprite_ || !backProgressSprite_ || !backProgressSprite2_ || !stoppedFrame_ ||
        !runningFrame_ || !kidsFrame_ || !labelBg_) {
        return false;
    }

    // Comes before the placing below: centreOf(this) and the plate's position are worked out from
    // this size.
    setContentSize(bgSprite_->getContentSize());
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    bgSprite_->setPosition(centreOf(this));
    addChild(bgSprite_.get(), kHolderZ);

    const bool kids = isKidsMode();
    eng::Sprite* barSprite =
        eng::Sprite::createWithSpriteFrame(kids ? kidsFrame_.get() : stoppedFrame_.get());
    progressTimer_ = eng::ProgressTimer::create(barSprite);
    if (progressTimer_ == nullptr) {
        return false;
    }
    progressTimer_->setType(eng::ProgressTimer::Type::Bar);
    // Only the width follows the percentage, and the midpoint at x 0 pins the left edge, so the
    // bar shrinks towards the left.
    progressTimer_->setBarChangeRate(eng::Vec2(1.0f, 0.0f));
    progressTimer_->setMidpoint(eng::Vec2(0.0f, 0.0f));
    progressTimer_->setPosition(centreOf(this));
    progressTimer_->setPercentage(kFullPercent);
    addChild(progressTimer_, kProgressZ);

    const eng::Size& size = getContentSize();
    labelBg_->setPosition(kPlateX * size.width, kPlateY * size.height);
    // The seconds label is a child of the plate, so hiding the plate in kids mode hides the
    // seconds as well, while the label can still be written to.
    labelBg_->setVisible(!kids);
    addChild(labelBg_.get(), kPlateZ);

    timerLabel_ = eng::Label::createWithBMFont(kLabelFont, "", eng::TextHAlignment::LEFT);
    if (timerLabel_ == nullptr) {
        return false;
    }
    formatTimerLabel(0.0f);
    timerLabel_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    timerLabel_->setColor(kLabelColor);
    timerLabel_->setScale(kLabelScale);
    const eng::Size& plate = labelBg_->getContentSize();
    // Measured on the plate, the label's parent, not on the bar.
    timerLabel_->setPosition(kLabelX * plate.width, kLabelY * plate.height);
    labelBg_->addChild(timerLabel_);
    return true;
}

// --- events ---------------------------------------------------------------------------------

TimeProgressBar::TimeEvent TimeProgressBar::getStartTimeEvent() const {
    return startTimeEvent_;
}
void TimeProgressBar::setStartTimeEvent(TimeEvent event) {
    startTimeEvent_ = std::move(event);
}
TimeProgressBar::TimeEvent TimeProgressBar::getChangeTimeEvent() const {
    return changeTimeEvent_;
}
void TimeProgressBar::setChangeTimeEvent(TimeEvent event) {
    changeTimeEvent_ = std::move(event);
}
TimeProgressBar::TimeEvent TimeProgressBar::getPauseTimeEvent() const {
    return pauseTimeEvent_;
}
void TimeProgressBar::setPauseTimeEvent(TimeEvent event) {
    pauseTimeEvent_ = std::move(event);
}
TimeProgressBar::TimeEvent TimeProgressBar::getResumeTimeEvent() const {
    return resumeTimeEvent_;
}
void TimeProgressBar::setResumeTimeEvent(TimeEvent event) {
    resumeTimeEvent_ = std::move(event);
}
TimeProgressBar::TimeEvent TimeProgressBar::getStopTimeEvent() const {
    return stopTimeEvent_;
}
void TimeProgressBar::setStopTimeEvent(TimeEvent event) {
    stopTimeEvent_ = std::move(event);
}
TimeProgressBar::TimeEvent TimeProgressBar::getEndTimeEvent() const {
    return endTimeEvent_;
}
void TimeProgressBar::setEndTimeEvent(TimeEvent event) {
    endTimeEvent_ = std::move(event);
}

void TimeProgressBar::fire(const TimeEvent& event, TimeProgressBar* bar) {
    // An owner may leave out the events it does not need.
    if (!event) {
        return;
    }
    // A copy: the handler may replace its own event while it runs.
    const TimeEvent handler = event;
    handler(bar);
}

// --- parts ----------------------------------------------------------------------------------

eng::Sprite* TimeProgressBar::getBgSprite() const {
    return bgSprite_.get();
}
void TimeProgressBar::setBgSprite(eng::Sprite* sprite) {
    // Changes the reference only; the children of the bar stay as they are. showBgProgress takes
    // the new sprite as centre and parent for its flash.
    bgSprite_ = sprite;
}
eng::Sprite* TimeProgressBar::getLabelBg() const {
    return labelBg_.get();
}
void TimeProgressBar::setLabelBg(eng::Sprite* sprite) {
    labelBg_ = sprite;
}
eng::Sprite* TimeProgressBar::getBackProgressSprite() const {
    return backProgressSprite_.get();
}
void TimeProgressBar::setBackProgressSprite(eng::Sprite* sprite) {
    backProgressSprite_ = sprite;
}
eng::Sprite* TimeProgressBar::getBackProgressSprite2() const {
    return backProgressSprite2_.get();
}
void TimeProgressBar::setBackProgressSprite2(eng::Sprite* sprite) {
    backProgressSprite2_ = sprite;
}
eng::ProgressTimer* TimeProgressBar::getProgressTimer() const {
    return progressTimer_;
}
bool TimeProgressBar::getIsRunning() const {
    return isRunning_;
}
bool TimeProgressBar::getIsPaused() const {
    return isPaused_;
}
float TimeProgressBar::getTime() const {
    return time_;
}
float TimeProgressBar::getCurrentTimePosition() const {
    return currentTimePosition_;
}

// --- counting -------------------------------------------------------------------------------

void TimeProgressBar::setTime(float time, float position) {
    // start calls this before it sets isRunning_, and stop after it clears it; in any other order
    // their call would be ignored here.
    if (isRunning_) {
        return;
    }
    time_ = time;
    // With a time of 30, a position of -1 or 45 gives 30, and 12 stays 12, which makes 40 percent
    // below.
    startPosition_ = position < 0.0f ? time : std::min(position, time);
    formatTimerLabel(time);

    // A total of 0 gives an empty bar instead of a division by zero.
    const float percent = time > 0.0f ? startPosition_ / time * kFullPercent : 0.0f;
    // An earlier animation still running would pull the bar away from the new value.
    progressTimer_->stopAllActions();
    // A position of 0 skips the animation, so emptying the bar takes effect at once.
    if (isKidsMode() && position != 0.0f) {
        progressTimer_->runAction(
            eng::EaseCubicOut::create(eng::ProgressTo::create(kKidsAnimationSeconds, percent)));
    } else {
        progressTimer_->setPercentage(percent);
    }
}

void TimeProgressBar::start() {
    if (isRunning_) {
        return;
    }
    // A count that ran out has left the bar at 0 percent; setting the stored values again refills
    // it, so the same time can be run once more. For a total of 0 or more the stored position is
    // already within range and comes out unchanged.
    setTime(time_, startPosition_);
    // Must follow setTime, which returns early while this flag is set.
    isRunning_ = true;
    currentTimePosition_ = startPosition_;
    showFrame(runningFrame_.get());

    if (isScheduled(kTimerKey)) {
        unschedule(kTimerKey);
    }
    // The action lasts as many seconds as the tick will count, so both reach 0 together: with 12
    // of 30 seconds the bar goes from 40 to 0 percent in 12 seconds.
    progressTimer_->runAction(eng::ProgressTo::create(startPosition_, 0.0f));
    schedule([this](float dt) { tick(dt); }, kTimerKey);
    // Fired last, when flags, action and schedule are in place, so the handler can already pause
    // or stop the bar.
    fire(startTimeEvent_, this);
}

void TimeProgressBar::tick(float dt) {
    // This test makes a pause hold at once, before the scheduler itself is frozen.
    if (isPaused_ || !isRunning_) {
        return;
    }
    // The end handler may drop the owner's last reference to the bar.
    eng::RefPtr<TimeProgressBar> keepAlive(this);
    currentTimePosition_ -= dt;
    const bool ended = currentTimePosition_ <= 0.0f;
    // The state is settled before any handler runs, so the end handler can call start again. An
    // overshoot is dropped: 0.010 seconds left and a frame of 0.016 would give -0.006, and 0 is
    // shown.
    if (ended) {
        currentTimePosition_ = 0.0f;
        unschedule(kTimerKey);
        isRunning_ = false;
        isPaused_ = false;
    }
    formatTimerLabel(currentTimePosition_);
    if (ended) {
        fire(endTimeEvent_, this);
    }
    // Also runs on the last tick. If the end handler has restarted the bar, this handler already
    // sees the new count.
    fire(changeTimeEvent_, this);
}

void TimeProgressBar::pause() {
    if (!isRunning_ || isPaused_) {
        return;
    }
    isPaused_ = true;
    showFrame(stoppedFrame_.get());
    formatTimerLabel(currentTimePosition_);
    // The count stops at once; the bar itself freezes on the next frame.
    scheduleOnce(
        [this](float) {
            // The tick is scheduled on the bar, but the shrinking action runs on the timer node,
            // so two different targets have to be paused.
            getScheduler()->pauseTarget(this);
            getActionManager()->pauseTarget(progressTimer_);
        },
        0.0f, kPauseKey);
    // Runs before the freeze lands, so a handler that resumes the bar cancels the pending step.
    fire(pauseTimeEvent_, this);
}

void TimeProgressBar::resume() {
    if (!isRunning_ || !isPaused_) {
        return;
    }
    isPaused_ = false;
    // currentTimePosition_ kept its value during the pause, so the count goes on from there.
    releaseFreeze();
    showFrame(runningFrame_.get());
    fire(resumeTimeEvent_, this);
}

void TimeProgressBar::stop() {
    if (!isRunning_) {
        return;
    }
    // Remembered because the flags are cleared first, and isRunning_ has to be false for the
    // setTime call below.
    const bool wasPaused = isPaused_;
    isRunning_ = false;
    isPaused_ = false;
    if (wasPaused) {
        // Else the next start would schedule its count on a bar that stays frozen.
        releaseFreeze();
    }
    unschedule(kTimerKey);
    progressTimer_->stopAllActions();
    showFrame(stoppedFrame_.get());
    setTime(time_, startPosition_);
    // setTime has just written the total to the label. currentTimePosition_ was not reset, so the
    // label ends up with the seconds left at the stop.
    formatTimerLabel(currentTimePosition_);
    fire(stopTimeEvent_, this);
}

void TimeProgressBar::releaseFreeze() {
    // A freeze still pending (pause and resume in one frame) must not land after the resume.
    unschedule(kPauseKey);
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(progressTimer_);
}

void TimeProgressBar::showFrame(eng::SpriteFrame* frame) {
    // Swaps only the picture inside the timer and sets no percentage or action, so the colour can
    // change in mid-count.
    progressTimer_->getSprite()->setSpriteFrame(frame);
}

// --- label and flash ------------------------------------------------------------------------

void TimeProgressBar::formatTimerLabel(float seconds) {
    std::array<char, 64> text{};
    // At least five characters, padded with zeros: 7.5 gives 07.50, and 123.456 gives 123.46.
    std::snprintf(text.data(), text.size(), kLabelFormat, static_cast<double>(seconds));
    timerLabel_->setString(text.data());
}

void TimeProgressBar::animTimerLabel() {
    // A pulse cut short leaves the label at some size in between. The targets are absolute, so the
    // new pulse still ends at kLabelScale.
    timerLabel_->stopAllActions();
    timerLabel_->runAction(eng::Sequence::create(
        eng::EaseOut::create(eng::ScaleTo::create(kLabelPulseSeconds, kLabelPulseScale), 2.0f),
        eng::EaseBackOut::create(eng::ScaleTo::create(kLabelPulseSeconds, kLabelScale))));
}

void TimeProgressBar::showBgProgress() {
    const eng::Vec2 centre = centreOf(bgSprite_.get());
    const std::array<std::pair<eng::Sprite*, int>, 2> layers{
        {{backProgressSprite_.get(), kFlashOrangeZ}, {backProgressSprite2_.get(), kFlashBlueZ}}};
    for (const auto& [sprite, z] : layers) {
        sprite->setPosition(centre);
        // A second flash reuses the sprites already on the holder.
        if (sprite->getParent() == nullptr) {
            bgSprite_->addChild(sprite, z);
        }
    }
    // Adds the product of sprite and background to the background, so the flash brightens what is
    // beneath it and black areas change nothing.
    backProgressSprite_->setBlendFunc(eng::BlendFunc{eng::blend::DST_COLOR, eng::blend::ONE});
    backProgressSprite_->stopAllActions();
    // The last flash ended at opacity 0, so without this a second one would be invisible. Only the
    // orange sprite fades; the blue one stays on the holder.
    backProgressSprite_->setOpacity(255);
    backProgressSprite_->runAction(eng::FadeTo::create(kFlashSeconds, 0));
}

}  // namespace Bolo
