#pragma once

#include "services/SuperSonicManagerEvent.h"

namespace LL {

// "SuperSonicWatchOfferwallEvent": what became of the offerwall.
class SuperSonicManagerWatchOfferwallEvent : public SuperSonicManagerEvent {
public:
    static constexpr const char* kEventName = "SuperSonicWatchOfferwallEvent";

    enum class WatchOfferwallStatus {
        Available = 0,
        Opened = 1,
        // Gems were credited.
        Rewarded = 2,
        // Listeners may know it; this platform never sends it.
        Unused = 3,
        Failed = 4,
        None = 5,
    };

    static SuperSonicManagerWatchOfferwallEvent* create(WatchOfferwallStatus status);

    SuperSonicManagerWatchOfferwallEvent() : SuperSonicManagerEvent(kEventName) {}
    bool init(WatchOfferwallStatus status);

    WatchOfferwallStatus getOfferwallStatus() const { return offerwallStatus_; }

private:
    WatchOfferwallStatus offerwallStatus_ = WatchOfferwallStatus::None;
};

}  // namespace LL
