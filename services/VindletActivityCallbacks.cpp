/*
 * Relays the activity's reports on sign-in, images, sharing and scores to
 * GameCenterManagerAndroid. Each method copies its arguments into a lambda, which onMainThread
 * passes to postToPlatformClass; the flags go through unchanged.
 */
#include "services/VindletActivityCallbacks.h"

#include <functional>
#include <utility>

#include "services/GameCenterManagerAndroid.h"
#include "services/PlatformCallback.h"

namespace LL {

namespace {

void onMainThread(std::function<void(GameCenterManagerAndroid&)> work) {
    postToPlatformClass<GameCenterManagerAndroid, GameCenterManager>(std::move(work));
}

}  // namespace

// True means failure here and in loadScoresCallback(), whereas the flags of the image and share
// reports are true for success.
void VindletActivityCallbacks::authenticateCallback(bool failed) {
    onMainThread(
        [failed](GameCenterManagerAndroid& services) { services.authenticateCallback(failed); });
}

void VindletActivityCallbacks::loadImageCallback(const std::string& playerId,
                                                 const std::vector<unsigned char>& image) {
    // The image bytes are copied into the lambda, so the caller may release its buffer once this
    // returns.
    onMainThread([playerId, image](GameCenterManagerAndroid& services) {
        services.loadImageCallback(playerId, image);
    });
}

void VindletActivityCallbacks::loadPlayerImageCallback(const std::string& playerId, bool loaded) {
    onMainThread([playerId, loaded](GameCenterManagerAndroid& services) {
        services.loadPlayerImageCallback(playerId, loaded);
    });
}

void VindletActivityCallbacks::shareCallback(bool completed) {
    onMainThread(
        [completed](GameCenterManagerAndroid& services) { services.shareCallback(completed); });
}

void VindletActivityCallbacks::loadScoresCallback(const std::vector<GameCenterScore>& scores,
                                                  bool failed) {
    // The scores travel together with the failure flag, so the service must check the flag itself;
    // nothing is filtered here.
    onMainThread([scores, failed](GameCenterManagerAndroid& services) {
        services.loadScoresCallback(scores, failed);
    });
}

}  // namespace LL
