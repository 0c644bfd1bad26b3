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
// is sent once, on whichever comes second. A video closed without a reward is announced as
// cancelled once `kCancelGraceSeconds` have passed on the scheduler with no reward after all;
// a reward reported later, or a second one, is logged and ignored. Reports about no video
// asked for (before the first `watchVideo()`, or after the video's outcome) give the sound
// back on a close and change nothing else.
//
// The offerwall's gems and the music setting come from the delegate
// (`SuperSonicManager::setDelegate`); without one, gems are refused and music stays off.
class SuperSonicManagerAndroid : public SuperSonicManager {
public:
    static constexpr float kCancelGraceSeconds = 1.0f;
    static constexpr const char* kCancelGraceKey = "videoCancelGrace";

    SuperSonicManagerAndroid() = default;
    ~SuperSonicManagerAndroid() override;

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

    enum class VideoState {
        // No video asked for yet.
        Idle,
        Showing,
        // Closed without a reward: the grace for a late reward runs.
        Closing,
        // The outcomes; later reports about the video change nothing.
        Rewarded,
        Cancelled,
        Failed,
    };

    // For the warning about a reward that comes in `state`.
    static const char* whyRewardIsLate(VideoState state);
    void dispatchVideoStatus(VideoStatus status);
    void dispatchOfferwallStatus(OfferwallStatus status);
    // Ends the video with `outcome`, announced as `status`.
    void settleVideo(VideoState outcome, VideoStatus status);
    void startCancelGrace();
    void stopCancelGrace();
    // What the callers silenced for the video or the offerwall.
    static void restoreSound();

    VideoState videoState_ = VideoState::Idle;
    // The reward came while the video still showed; it is paid on the close.
    bool videoRewardPending_ = false;
    bool offerwallClosed_ = false;
    bool offerwallRewardPending_ = false;
    int lastOfferwallReward_ = 0;
};

}  // namespace LL
