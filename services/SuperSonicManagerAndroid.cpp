/*
 * Turns the host's reports about videos and the offerwall into custom events and gem credits. A
 * video runs through videoState_: watchVideo() sets Showing, a close without a reward sets Closing
 * and starts a timer, and settleVideo() records the outcome and announces it. The offerwall uses
 * two flags instead, so that its reward event waits for the close. Both rely on the reports
 * arriving on one thread, as no state is locked.
 */
#include "services/SuperSonicManagerAndroid.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/media/AudioEngine.h"
#include "host/Host.h"
#include "host/HostMethods.h"
#include "services/FlurryManager.h"
#include "services/SuperSonicManagerDelegate.h"

namespace LL {

const char* SuperSonicManagerAndroid::whyRewardIsLate(VideoState state) {
    switch (state) {
        case VideoState::Rewarded:
            return "repeated";
        case VideoState::Cancelled:
            return "after the video was cancelled";
        case VideoState::Failed:
            return "after the video failed";
        // Idle lands here; rewardedCallback() handles Showing and Closing itself and never asks
        // about them.
        default:
            return "for no video asked for";
    }
}

SuperSonicManagerAndroid::~SuperSonicManagerAndroid() {
    // The grace's timer holds this manager's address.
    stopCancelGrace();
}

void SuperSonicManagerAndroid::startSuperSonic(const std::string& applicationKey) {
    Host::call(HostMethods::startSuperSonic, {applicationKey});
}

void SuperSonicManagerAndroid::requestVideo() {}

void SuperSonicManagerAndroid::watchVideo() {
    // Without the host method no report would ever end the video, so the state stays as it was.
    if (!Host::has(HostMethods::watchVideo)) {
        return;
    }
    // A new video supersedes one still in its grace.
    stopCancelGrace();
    // Set before the host is called, so that a report made during the call already finds the video
    // showing.
    videoState_ = VideoState::Showing;
    videoRewardPending_ = false;
    Host::call(HostMethods::watchVideo);
}

bool SuperSonicManagerAndroid::hasVideo() {
    return Host::callBool(HostMethods::hasVideo);
}

bool SuperSonicManagerAndroid::hasOfferwall() {
    return Host::callBool(HostMethods::hasOfferwall);
}

void SuperSonicManagerAndroid::watchOfferwall() {
    Host::call(HostMethods::watchOfferwall);
}

int SuperSonicManagerAndroid::lastOfferwallReward() {
    return lastOfferwallReward_;
}

void SuperSonicManagerAndroid::consumeLastOfferwallReward() {
    lastOfferwallReward_ = 0;
}

// Started and opened both announce Playing, so listeners may hear it twice for one video; neither
// report touches videoState_.
void SuperSonicManagerAndroid::startedCallback() {
    dispatchVideoStatus(VideoStatus::Playing);
}

void SuperSonicManagerAndroid::openedCallback() {
    dispatchVideoStatus(VideoStatus::Playing);
}

// A reward during Showing only sets the flag, and closedCallback() pays it; one during Closing
// settles at once. For example, reward then close, or close then reward half a second later, each
// send a single Watched.
void SuperSonicManagerAndroid::rewardedCallback() {
    if (videoState_ == VideoState::Showing) {
        videoRewardPending_ = true;
    } else if (videoState_ == VideoState::Closing) {
        settleVideo(VideoState::Rewarded, VideoStatus::Watched);
    } else {
        eng::logWarning("rewarded video: a reward %s is ignored", whyRewardIsLate(videoState_));
    }
}

void SuperSonicManagerAndroid::failedCallback() {
    if (videoState_ == VideoState::Showing || videoState_ == VideoState::Closing) {
        settleVideo(VideoState::Failed, VideoStatus::Failed);
        return;
    }
    // With no video in progress the failure is still announced, but the recorded state stays, so
    // an earlier outcome is not overwritten.
    dispatchVideoStatus(VideoStatus::Failed);
}

void SuperSonicManagerAndroid::closedCallback() {
    if (videoState_ != VideoState::Showing) {
        restoreSound();
        return;
    }
    if (videoRewardPending_) {
        settleVideo(VideoState::Rewarded, VideoStatus::Watched);
        return;
    }
    restoreSound();
    // The state must be Closing while the timer runs, because stopCancelGrace() unschedules only
    // in that state.
    videoState_ = VideoState::Closing;
    startCancelGrace();
}

void SuperSonicManagerAndroid::offerwallAvailableCallback() {
    dispatchOfferwallStatus(OfferwallStatus::Available);
}

void SuperSonicManagerAndroid::offerwallOpenedCallback() {
    dispatchOfferwallStatus(OfferwallStatus::Opened);
    // Each opening starts a new round: rewards wait for the next close again.
    offerwallClosed_ = false;
    offerwallRewardPending_ = false;
}

void SuperSonicManagerAndroid::offerwallRewardedCallback(int gems) {
    // Gems are only ever given: a report of none or fewer would take the player's.
    if (gems <= 0) {
        eng::logWarning("offerwall reward of %d gems ignored", gems);
        return;
    }
    SuperSonicManagerDelegate* delegate = getDelegate();
    if (delegate == nullptr) {
        eng::logWarning("offerwall reward of %d gems refused: nothing takes the gems", gems);
        return;
    }
    // Gems are credited on every report, while the event may wait. Rewards of 20 and 30 before the
    // close credit 50, leave 30 as the last reward and send one Rewarded event on closing; a
    // reward after the close is announced immediately.
    delegate->offerwallGemsEarned(gems);
    FlurryManager::shared()->logEvent("offerwall_claim_reward");
    lastOfferwallReward_ = gems;
    if (offerwallClosed_) {
        dispatchOfferwallStatus(OfferwallStatus::Rewarded);
    } else {
        offerwallRewardPending_ = true;
    }
}

void SuperSonicManagerAndroid::offerwallFailedCallback() {
    dispatchOfferwallStatus(OfferwallStatus::Failed);
}

void SuperSonicManagerAndroid::offerwallClosedCallback() {
    if (offerwallRewardPending_) {
        // Cleared before the event goes out, so that one round's reward is not announced again by
        // a second close.
        offerwallRewardPending_ = false;
        dispatchOfferwallStatus(OfferwallStatus::Rewarded);
    } else {
        restoreSound();
    }
    offerwallClosed_ = true;
}

void SuperSonicManagerAndroid::dispatchVideoStatus(VideoStatus status) {
    SuperSonicManagerWatchVideoEvent* event = SuperSonicManagerWatchVideoEvent::create(status);
    event->setSender(this);
    eng::Director::getInstance()->getEventDispatcher()->dispatchEvent(event);
}

void SuperSonicManagerAndroid::dispatchOfferwallStatus(OfferwallStatus status) {
    SuperSonicManagerWatchOfferwallEvent* event =
        SuperSonicManagerWatchOfferwallEvent::create(status);
    event->setSender(this);
    eng::Director::getInstance()->getEventDispatcher()->dispatchEvent(event);
}

void SuperSonicManagerAndroid::settleVideo(VideoState outcome, VideoStatus status) {
    // Comes before the state changes: once videoState_ leaves Closing, the timer would no longer
    // be found and could cancel a settled video.
    stopCancelGrace();
    videoState_ = outcome;
    videoRewardPending_ = false;
    // Sent last, so a listener that asks for another video from within the event has its new
    // Showing state left alone.
    dispatchVideoStatus(status);
}

void SuperSonicManagerAndroid::startCancelGrace() {
    eng::Director::getInstance()->getScheduler()->scheduleOnce(
        [this](float) { settleVideo(VideoState::Cancelled, VideoStatus::Cancelled); }, this,
        kCancelGraceSeconds, kCancelGraceKey);
}

void SuperSonicManagerAndroid::stopCancelGrace() {
    if (videoState_ == VideoState::Closing) {
        eng::Director::getInstance()->getScheduler()->unschedule(kCancelGraceKey, this);
    }
}

void SuperSonicManagerAndroid::restoreSound() {
    eng::AudioEngine& audio = eng::AudioEngine::shared();
    SuperSonicManagerDelegate* delegate = getDelegate();
    // Music resumes only if a delegate is set and wants it; the effects volume goes back to full
    // either way.
    if (delegate != nullptr && delegate->backgroundMusicWanted()) {
        audio.resumeBackgroundMusic();
    }
    audio.setEffectsVolume(1.0f);
}

}  // namespace LL
