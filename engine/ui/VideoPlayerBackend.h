#pragma once

#include "engine/base/Math.h"

#include <string>

namespace eng {

// What decodes and shows a video for a `VideoPlayer`. The desktop platform supplies one; headless
// there is none. A backend reports what happens (playing, paused, stopped, completed) through
// its player's `onPlayEvent`, on the main thread.
class VideoPlayerBackend {
public:
    VideoPlayerBackend() = default;
    VideoPlayerBackend(const VideoPlayerBackend&) = delete;
    VideoPlayerBackend& operator=(const VideoPlayerBackend&) = delete;
    virtual ~VideoPlayerBackend() = default;

    // The name as the game gave it ("media_android/intro.mp4"); resolving it is the backend's.
    virtual void play(const std::string& fileName) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void stop() = 0;

    // The player's content rectangle in world (design) space.
    virtual void setFrame(const Rect& worldRect) = 0;
    virtual void setKeepAspectRatio(bool keep) = 0;
    virtual void setFullScreen(bool fullScreen) = 0;
};

}  // namespace eng
