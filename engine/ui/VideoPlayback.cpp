/*
 * Turns start, pause, resume and finish into a playback state, a played time and events queued for
 * the player. The time is worked out from two clock stamps on demand. The state changes before the
 * event is queued, so the player hears of it later.
 */
#include "engine/ui/VideoPlayback.h"

#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"

namespace eng {

namespace {

std::int64_t nowMicros() {
    return Clock::current().nowMicroseconds();
}

}  // namespace

void VideoPlayback::post(VideoPlayer::EventType type) {
    std::weak_ptr<bool> alive = alive_;
    // The counted reference keeps the player in existence until the queued function has run.
    RefPtr<VideoPlayer> player(&player_);
    Director::getInstance()->getScheduler()->performFunctionInMainThread([alive, player, type] {
        // A player that has left the stage has no one left to tell.
        if (!alive.expired() && player->isRunning()) {
            player->onPlayEvent(type);
        }
    });
}

void VideoPlayback::start() {
    state_ = State::PLAYING;
    startMicros_ = nowMicros();
    post(VideoPlayer::EventType::PLAYING);
}

bool VideoPlayback::pause() {
    if (state_ != State::PLAYING) {
        return false;
    }
    state_ = State::PAUSED;
    pausedAtMicros_ = nowMicros();
    post(VideoPlayer::EventType::PAUSED);
    return true;
}

bool VideoPlayback::resume() {
    if (state_ != State::PAUSED) {
        return false;
    }
    state_ = State::PLAYING;
    // Started at 10 s, paused at 14 s and resumed at 20 s, the start becomes 16 s, so the played
    // time goes on from 4 s.
    startMicros_ += nowMicros() - pausedAtMicros_;
    post(VideoPlayer::EventType::PLAYING);
    return true;
}

void VideoPlayback::finish(VideoPlayer::EventType type) {
    state_ = State::DONE;
    post(type);
}

double VideoPlayback::playedSeconds() const {
    const std::int64_t now = state_ == State::PAUSED ? pausedAtMicros_ : nowMicros();
    return static_cast<double>(now - startMicros_) / 1e6;
}

}  // namespace eng
