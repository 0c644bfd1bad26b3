#pragma once

#include "services/SuperSonicManagerEvent.h"

namespace LL {

// "SuperSonicWatchVideoEvent": what became of a rewarded video.
class SuperSonicManagerWatchVideoEvent : public SuperSonicManagerEvent {
public:
    static constexpr const char* kEventName = "SuperSonicWatchVideoEvent";

    enum class WatchVideoStatus {
        // The video started or opened.
        Playing = 0,
        // Watched to the end: the reward is earned.
        Watched = 1,
        Cancelled = 2,
        Failed = 3,
        None = 4,
    };

    static SuperSonicManagerWatchVideoEvent* create(WatchVideoStatus status);

    SuperSonicManagerWatchVideoEvent() : SuperSonicManagerEvent(kEventName) {}
    bool init(WatchVideoStatus status);

    WatchVideoStatus getVideoStatus() const { return videoStatus_; }

private:
    WatchVideoStatus videoStatus_ = WatchVideoStatus::None;
};

}  // namespace LL
