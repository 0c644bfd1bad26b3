#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"

namespace eng {
class Label;
class ProgressTimer;
class Sprite;
class SpriteFrame;
}  // namespace eng

namespace Bolo {

// The horizontal time bar of a level and of the run-flow screen: a total time and a remaining
// time that counts down once per frame while running, drawn as a shrinking bar with the
// remaining seconds on it. Blue while stopped or paused, orange while running, green in kids
// mode (where it shows progress through the grids instead of time). It tells its owner about
// every change through six callbacks.
class TimeProgressBar : public eng::Node {
public:
    using TimeEvent = std::function<void(TimeProgressBar*)>;

    static constexpr const char* kSheet = "timer_bar.plist";
    static constexpr const char* kTimerKey = "timer";
    static constexpr const char* kPauseKey = "pause";
    static constexpr const char* kLabelFormat = "%05.2f";

    // Null when `init` fails.
    static TimeProgressBar* create();

    bool init() override;
    // Only while running and not paused; the count stops at once, the bar on the next frame.
    void pause() override;
    // Only while running and paused.
    void resume() override;

    virtual TimeEvent getStartTimeEvent() const;
    virtual void setStartTimeEvent(TimeEvent event);
    virtual TimeEvent getChangeTimeEvent() const;
    virtual void setChangeTimeEvent(TimeEvent event);
    virtual TimeEvent getPauseTimeEvent() const;
    virtual void setPauseTimeEvent(TimeEvent event);
    virtual TimeEvent getResumeTimeEvent() const;
    virtual void setResumeTimeEvent(TimeEvent event);
    virtual TimeEvent getStopTimeEvent() const;
    virtual void setStopTimeEvent(TimeEvent event);
    // Fired on the tick on which the remaining time reaches 0, before that tick's change.
    virtual TimeEvent getEndTimeEvent() const;
    virtual void setEndTimeEvent(TimeEvent event);
    virtual eng::Sprite* getBgSprite() const;
    virtual void setBgSprite(eng::Sprite* sprite);
    virtual eng::Sprite* getLabelBg() const;
    virtual void setLabelBg(eng::Sprite* sprite);
    virtual eng::Sprite* getBackProgressSprite() const;
    virtual void setBackProgressSprite(eng::Sprite* sprite);
    virtual eng::Sprite* getBackProgressSprite2() const;
    virtual void setBackProgressSprite2(eng::Sprite* sprite);
    virtual eng::ProgressTimer* getProgressTimer() const;
    virtual bool getIsRunning() const;
    virtual bool getIsPaused() const;

    // Ignored while running. A negative position means a full bar of `time` seconds; any
    // other is capped at `time`. In kids mode a position other than 0 animates the bar.
    void setTime(float time, float position);
    // Counts down from the start position; nothing while running.
    void start();
    // Back to the start position; only while running.
    void stop();
    float getTime() const;
    float getCurrentTimePosition() const;
    void formatTimerLabel(float seconds);
    // A short pulse of the seconds, for the run-flow screen's changes of time.
    void animTimerLabel();
    // A flash over the bar.
    void showBgProgress();

    TimeProgressBar() = default;
    ~TimeProgressBar() override;

private:
    void tick(float dt);
    // Undoes the pause step, whether it has already run or is still pending.
    void releaseFreeze();
    void showFrame(eng::SpriteFrame* frame);
    static void fire(const TimeEvent& event, TimeProgressBar* bar);

    TimeEvent startTimeEvent_;
    TimeEvent changeTimeEvent_;
    TimeEvent pauseTimeEvent_;
    TimeEvent resumeTimeEvent_;
    TimeEvent stopTimeEvent_;
    TimeEvent endTimeEvent_;
    eng::RefPtr<eng::Sprite> bgSprite_;
    eng::RefPtr<eng::Sprite> labelBg_;
    eng::RefPtr<eng::Sprite> backProgressSprite_;
    eng::RefPtr<eng::Sprite> backProgressSprite2_;
    eng::ProgressTimer* progressTimer_ = nullptr;
    bool isRunning_ = false;
    bool isPaused_ = false;
    eng::RefPtr<eng::SpriteFrame> stoppedFrame_;
    eng::RefPtr<eng::SpriteFrame> runningFrame_;
    eng::RefPtr<eng::SpriteFrame> kidsFrame_;
    eng::Label* timerLabel_ = nullptr;
    float currentTimePosition_ = 0.0f;
    float time_ = 0.0f;
    float startPosition_ = 0.0f;
};

}  // namespace Bolo
