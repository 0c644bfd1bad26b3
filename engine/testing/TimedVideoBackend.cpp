#include "engine/testing/TimedVideoBackend.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/files/FileUtils.h"

namespace eng::testing {

TimedVideoBackend::TimedVideoBackend(VideoPlayer& player, VideoLengthProbe probe)
    : playback_(player), probe_(std::move(probe)) {}

TimedVideoBackend::~TimedVideoBackend() = default;

void TimedVideoBackend::play(const std::string& fileName) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(fileName);
    length_ = path.empty() || !probe_ ? std::nullopt : probe_(path);
    if (!length_) {
        logWarning("video: cannot tell how long \"%s\" plays", fileName.c_str());
        playback_.finish(VideoPlayer::EventType::COMPLETED);
        return;
    }
    playback_.start();
    watchTheClock();
}

void TimedVideoBackend::pause() {
    playback_.pause();
}

void TimedVideoBackend::resume() {
    playback_.resume();
}

void TimedVideoBackend::stop() {
    if (playback_.isPlaying() || playback_.isPaused()) {
        playback_.finish(VideoPlayer::EventType::STOPPED);
    }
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
    Director::getInstance()->getScheduler()->performFunctionInMainThread([alive, this] {
        if (alive.expired()) {
            return;
        }
        watching_ = false;
        if (playback_.isPlaying() && playback_.playedSeconds() >= *length_) {
            playback_.finish(VideoPlayer::EventType::COMPLETED);
        } else if (playback_.isPlaying() || playback_.isPaused()) {
            watchTheClock();
        }
    });
}

}  // namespace eng::testing
