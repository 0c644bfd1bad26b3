#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace LL {

// What the desktop host shows over the game: the rewarded video that is playing, with its
// countdown, and short notice lines (notifications, ads) that stay a few seconds. The window's
// overlay reads it on the main thread while the host thread may change it, so every member
// locks.
class DesktopHostScreen {
public:
    static constexpr double kNoticeSeconds = 4.0;
    // Older lines give way to newer ones beyond this many.
    static constexpr std::size_t kMostNotices = 4;

    struct Video {
        // Counts the videos shown, from 1.
        std::uint64_t number = 0;
        double seconds = 0.0;
        double secondsLeft = 0.0;
    };

    // `now` tells the time in seconds, on whatever base the host keeps its delays.
    explicit DesktopHostScreen(std::function<double()> now);

    // Starts a video of `seconds`, replacing any that shows; answers its number.
    std::uint64_t startVideo(double seconds);
    // The video that covers the game; nothing when none does.
    std::optional<Video> getVideo() const;
    // Takes video `number` off the screen and answers how long it showed; nothing when that
    // video is not the one showing (it already ended).
    std::optional<double> endVideo(std::uint64_t number);

    void addNotice(const std::string& line);
    // The lines to show now, oldest first.
    std::vector<std::string> getNotices() const;

private:
    struct Notice {
        std::string line;
        double shownAt = 0.0;
    };

    std::function<double()> now_;
    mutable std::mutex mutex_;
    std::uint64_t videosShown_ = 0;
    std::optional<Video> video_;
    double videoStartedAt_ = 0.0;
    std::deque<Notice> notices_;
};

}  // namespace LL
