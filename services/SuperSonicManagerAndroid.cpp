#include "services/SuperSonicManagerAndroid.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/media/AudioEngine.h"
#include "host/Host.h"
#include "host/HostMethods.h"
#include "services/FlurryManager.h"
#include "services/SuperSonicManagerDelegate.h"

namespace LL {

void SuperSonicManagerAndroid::startSuperSonic(const std::string& applicationKey) {
    Host::call(HostMethods::startSuperSonic, {applicationKey});
}

void SuperSonicManagerAndroid::requestVideo() {}

void SuperSonicManagerAndroid::watchVideo() {
    if (!Host::has(HostMethods::watchVideo)) {
        return;
    }
    videoClosed_ = false;
    videoRewardPending_ = false;
    videoRewardSent_ = false;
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

void SuperSonicManagerAndroid::startedCallback() {
    dispatchVideoStatus(VideoStatus::Playing);
}

void SuperSonicManagerAndroid::openedCallback() {
    dispatchVideoStatus(VideoStatus::Playing);
}

void SuperSonicManagerAndroid::rewardedCallback() {
    if (videoClosed_) {
        dispatchVideoReward();
    } else {
        videoRewardPending_ = true;
    }
}

void SuperSonicManagerAndroid::failedCallback() {
    dispatchVideoStatus(VideoStatus::Failed);
}

void SuperSonicManagerAndroid::closedCallback() {
    if (videoRewardPending_) {
        videoRewardPending_ = false;
        dispatchVideoReward();
    } else {
        restoreSound();
    }
    videoClosed_ = true;
}

void SuperSonicManagerAndroid::offerwallAvailableCallback() {
    dispatchOfferwallStatus(OfferwallStatus::Available);
}

void SuperSonicManagerAndroid::offerwallOpenedCallback() {
    dispatchOfferwallStatus(OfferwallStatus::Opened);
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

void SuperSonicManagerAndroid::dispatchVideoReward() {
    if (videoRewardSent_) {
        return;
    }
    videoRewardSent_ = true;
    dispatchVideoStatus(VideoStatus::Watched);
}

void SuperSonicManagerAndroid::restoreSound() {
    eng::AudioEngine& audio = eng::AudioEngine::shared();
    SuperSonicManagerDelegate* delegate = getDelegate();
    if (delegate != nullptr && delegate->backgroundMusicWanted()) {
        audio.resumeBackgroundMusic();
    }
    audio.setEffectsVolume(1.0f);
}

}  // namespace LL
