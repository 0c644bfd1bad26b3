#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// What the platform's own services put over the game (a rewarded video, notice lines), asked
// for every frame on the main thread.
class OverlaySource {
public:
    struct Video {
        double seconds = 0.0;
        double secondsLeft = 0.0;
    };

    OverlaySource() = default;
    OverlaySource(const OverlaySource&) = delete;
    OverlaySource& operator=(const OverlaySource&) = delete;
    virtual ~OverlaySource() = default;

    // The rewarded video that covers the game; nothing when none does.
    virtual std::optional<Video> coveringVideo() const = 0;
    // The player skips the video that covers the game.
    virtual void skipVideo() = 0;
    // Short lines to show at the top of the screen now, oldest first.
    virtual std::vector<std::string> noticeLines() const = 0;
};

}  // namespace platform
