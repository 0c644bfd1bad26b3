#pragma once

#include "services/SuperSonicManager.h"
#include "services/SuperSonicManagerWatchOfferwallEvent.h"
#include "services/SuperSonicManagerWatchVideoEvent.h"

namespace LL {

// Rewarded videos and the offerwall on the phone, through the host's ad-network class. The
// host's reports arrive through `LL::AdSupersonicCallbacks`, which run the `…Callback` methods
// below on the main thread; they announce the outcomes as custom events.
//
// The host may report the reward and the close of a video in either order: the reward event
// is sent once, on whichever comes second.
//
// The offerwall's gems and the music setting come from the delegate
// (`SuperSonicManager::setDelegate`); without one, gems are refused and music stays off.
class SuperSonicManagerAndroid : public SuperSonicManager {
public:
    void startSuperSonic(const std::string& applicationKey) override;
    void requestVideo() override;
    void watchVideo() override;
    bool hasVideo() override;
    bool hasOfferwall() override;
    void watchOfferwall() override;
    int lastOfferwallReward() override;
    void consumeLastOfferwallReward() override;

    // The host's reports, on the main thread.
    void startedCallback();
    void openedCallback();
    void rewardedCallback();
    void failedCallback();
    void closedCallback();
    void offerwallAvailableCallback();
    void offerwallOpenedCallback();
    void offerwallRewardedCallback(int gems);
    void offerwallFailedCallback();
    void offerwallClosedCallback();

private:
    using VideoStatus = SuperSonicManagerWatchVideoEvent::WatchVideoStatus;
    using OfferwallStatus = SuperSonicManagerWatchOfferwallEvent::WatchOfferwallStatus;

    void dispatchVideoStatus(VideoStatus status);
    void dispatchOfferwallStatus(OfferwallStatus status);
    // Sends the reward event unless this video already had one.
    void dispatchVideoReward();
    // What the callers silenced for the video or the offerwall.
    static void restoreSound();

    bool videoClosed_ = false;
    bool videoRewardPending_ = false;
    // A host that repeats a report must not pay the reward twice.
    bool videoRewardSent_ = false;
    bool offerwallClosed_ = false;
    bool offerwallRewardPending_ = false;
    int lastOfferwallReward_ = 0;
};

}  // namespace LL
