#pragma once

#include "engine/ui/VideoPlayer.h"

#include <cstdint>
#include <memory>

namespace eng {

// What every video backend keeps of its playback: whether it plays, is paused or is done, the
// time played on the engine's wall clock (which a pause holds), and the events it owes its
// player. Events reach the player on the main thread at the start of the next frame, and only
// while the player is on stage and this playback exists.
class VideoPlayback {
public:
    explicit VideoPlayback(VideoPlayer& player) : player_(player) {}
    VideoPlayback(const VideoPlayback&) = delete;
    VideoPlayback& operator=(const VideoPlayback&) = delete;

    // From time zero; "playing".
    void start();
    // "paused" and "playing"; false, with nothing sent, when not playing or not paused.
    bool pause();
    bool resume();
    // Done, sending `type`: "stopped", or "completed" at the end of the film.
    void finish(VideoPlayer::EventType type);

    bool isPlaying() const { return state_ == State::PLAYING; }
    bool isPaused() const { return state_ == State::PAUSED; }
    double playedSeconds() const;

private:
    enum class State { IDLE, PLAYING, PAUSED, DONE };

    void post(VideoPlayer::EventType type);

    VideoPlayer& player_;
    State state_ = State::IDLE;
    // Clock microseconds at which playback time was zero, moved on by pauses.
    std::int64_t startMicros_ = 0;
    std::int64_t pausedAtMicros_ = 0;
    // Queued events check it: they are dropped once the playback is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng
