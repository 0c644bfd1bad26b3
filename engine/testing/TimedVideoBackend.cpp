#include "engine/testing/TimedVideoBackend.h"

#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/files/FileUtils.h"

namespace eng::testing {

namespace {

std::int64_t nowMicros() {
    return Clock::current().nowMicroseconds();
}

void onMainThread(std::function<void()> function) {
    Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(function));
}

}  // namespace

TimedVideoBackend::TimedVideoBackend(VideoPlayer& player, VideoLengthProbe probe)
    : player_(player), probe_(std::move(probe)) {}

TimedVideoBackend::~TimedVideoBackend() = default;

void TimedVideoBackend::post(VideoPlayer::EventType type) {
    std::weak_ptr<bool> alive = alive_;
    RefPtr<VideoPlayer> player(&player_);
    onMainThread([alive, player, type] {
        // A player that has left the stage has no one left to tell.
        if (!alive.expired() && player->isRunning()) {
            player->onPlayEvent(type);
        }
    });
}

void TimedVideoBackend::play(const std::string& fileName) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(fileName);
    length_ = path.empty() || !probe_ ? std::nullopt : probe_(path);
    if (!length_) {
        logWarning("video: cannot tell how long \"%s\" plays", fileName.c_str());
        finish(VideoPlayer::EventType::COMPLETED);
        return;
    }
    playback_ = Playback::PLAYING;
    startMicros_ = nowMicros();
    post(VideoPlayer::EventType::PLAYING);
    watchTheClock();
}

void TimedVideoBackend::pause() {
    if (playback_ != Playback::PLAYING) {
        return;
    }
    playback_ = Playback::PAUSED;
    pausedAtMicros_ = nowMicros();
    post(VideoPlayer::EventType::PAUSED);
}

void TimedVideoBackend::resume() {
    if (playback_ != Playback::PAUSED) {
        return;
    }
    playback_ = Playback::PLAYING;
    startMicros_ += nowMicros() - pausedAtMicros_;
    post(VideoPlayer::EventType::PLAYING);
}

void TimedVideoBackend::stop() {
    if (playback_ != Playback::PLAYING && playback_ != Playback::PAUSED) {
        return;
    }
    finish(VideoPlayer::EventType::STOPPED);
}

void TimedVideoBackend::finish(VideoPlayer::EventType type) {
    playback_ = Playback::DONE;
    post(type);
}

double TimedVideoBackend::playedSeconds() const {
    const std::int64_t now = playback_ == Playback::PAUSED ? pausedAtMicros_ : nowMicros();
    return static_cast<double>(now - startMicros_) / 1e6;
}

// Queued work runs at the start of every frame, paused director or not, so the check queues
// itself again each frame until the film is over. As on a platform that sees the end while
// drawing a frame, the player hears of it at the start of the next one.
void TimedVideoBackend::watchTheClock() {
    if (watching_) {
        return;
    }
    watching_ = true;
    std::weak_ptr<bool> alive = alive_;
    onMainThread([alive, this] {
        if (alive.expired()) {
            return;
        }
        watching_ = false;
        if (playback_ == Playback::PLAYING && playedSeconds() >= *length_) {
            finish(VideoPlayer::EventType::COMPLETED);
        } else if (playback_ == Playback::PLAYING || playback_ == Playback::PAUSED) {
            watchTheClock();
        }
    });
}

}  // namespace eng::testing
