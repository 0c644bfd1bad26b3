#pragma once

#include "engine/ui/VideoPlayback.h"
#include "engine/ui/VideoPlayer.h"
#include "engine/ui/VideoPlayerBackend.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace eng::testing {

// How long the film in a file plays, in seconds; none when that cannot be told.
using VideoLengthProbe = std::function<std::optional<double>(const std::string& path)>;

// A video backend that shows nothing but plays each film for its length on the engine clock,
// sending what a platform's backend sends: "playing" when playback starts or resumes,
// "paused", "stopped", and "completed" once the film's length has played. Events reach the
// player on the main thread at the start of the next frame, and only while it is on stage. A
// file whose length cannot be told completes at once, as one that cannot be played does.
// Time is checked at the start of every frame, also while the director is paused.
class TimedVideoBackend : public VideoPlayerBackend {
public:
    TimedVideoBackend(VideoPlayer& player, VideoLengthProbe probe);
    ~TimedVideoBackend() override;

    void play(const std::string& fileName) override;
    void pause() override;
    void resume() override;
    void stop() override;
    void setFrame(const Rect& /*worldRect*/) override {}
    void setKeepAspectRatio(bool /*keep*/) override {}
    void setFullScreen(bool /*fullScreen*/) override {}

    // The length of the film playing, once one plays.
    std::optional<double> getLength() const { return length_; }

private:
    void watchTheClock();

    VideoPlayback playback_;
    VideoLengthProbe probe_;
    std::optional<double> length_;
    bool watching_ = false;
    // The queued check of the clock is dropped once the backend is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng::testing
