/*
 * Tracks the playing video and the recent notices against a clock supplied by the host. Time left
 * is worked out on each read, and a video stays until `endVideo` or a newer `startVideo` removes
 * it, even with its countdown at zero. The clock is called with the lock held, so it must not call
 * back into this object.
 */
#include "services/hosts/DesktopHostScreen.h"

#include <algorithm>
#include <utility>

namespace LL {

DesktopHostScreen::DesktopHostScreen(std::function<double()> now) : now_(std::move(now)) {}

std::uint64_t DesktopHostScreen::startVideo(double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    Video video;
    video.number = ++videosShown_;
    video.seconds = seconds;
    video_ = video;
    videoStartedAt_ = now_();
    return video.number;
}

std::optional<DesktopHostScreen::Video> DesktopHostScreen::getVideo() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!video_) {
        return std::nullopt;
    }
    Video video = *video_;
    // Ten seconds into a 30-second video leaves 20. `seconds` must not be negative, as `clamp`
    // needs ordered bounds.
    video.secondsLeft = std::clamp(video.seconds - (now_() - videoStartedAt_), 0.0, video.seconds);
    return video;
}

std::optional<double> DesktopHostScreen::endVideo(std::uint64_t number) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The number keeps a late end for a replaced video from closing its successor.
    if (!video_ || video_->number != number) {
        return std::nullopt;
    }
    const double shown = std::clamp(now_() - videoStartedAt_, 0.0, video_->seconds);
    video_.reset();
    return shown;
}

void DesktopHostScreen::addNotice(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    notices_.push_back({line, now_()});
    while (notices_.size() > kMostNotices) {
        notices_.pop_front();
    }
}

std::vector<std::string> DesktopHostScreen::getNotices() const {
    std::lock_guard<std::mutex> lock(mutex_);
    const double now = now_();
    std::vector<std::string> lines;
    for (const Notice& notice : notices_) {
        // Expired lines are only skipped here; `addNotice` keeps the queue bounded.
        if (now - notice.shownAt < kNoticeSeconds) {
            lines.push_back(notice.line);
        }
    }
    return lines;
}

}  // namespace LL
