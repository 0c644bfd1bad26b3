/*
 * Passes ad and offerwall events on to the `SuperSonicManagerAndroid` method of the same name. No
 * callback touches the manager itself: it wraps the call in a closure, and `onMainThread` posts
 * that through `postToPlatformClass`, so the manager is reached only as the reference given to the
 * closure when it runs.
 */
#include "services/AdSupersonicCallbacks.h"

#include <functional>
#include <utility>

#include "services/PlatformCallback.h"
#include "services/SuperSonicManagerAndroid.h"

namespace LL {

namespace {

// Both classes are named for the post: work is written against `SuperSonicManagerAndroid`, with
// `SuperSonicManager` as the second type. The closure is moved on, not copied.
void onMainThread(std::function<void(SuperSonicManagerAndroid&)> work) {
    postToPlatformClass<SuperSonicManagerAndroid, SuperSonicManager>(std::move(work));
}

}  // namespace

void AdSupersonicCallbacks::startedCallback() {
    onMainThread([](SuperSonicManagerAndroid& ads) { ads.startedCallback(); });
}

void AdSupersonicCallbacks::openedCallback() {
    onMainThread([](SuperSonicManagerAndroid& ads) { ads.openedCallback(); });
}

void AdSupersonicCallbacks::rewardedCallback() {
    onMainThread([](SuperSonicManagerAndroid& ads) { ads.rewardedCallback(); });
}

void AdSupersonicCallbacks::failedCallback() {
    onMainThread([](SuperSonicManagerAndroid& ads) { ads.failedCallback(); });
}

void AdSupersonicCallbacks::closedCallback() {
    onMainThread([](SuperSonicManagerAndroid& ads) { ads.closedCallback(); });
}

void AdSupersonicCallbacks::offerwallAvailableCallback() {
    onMainThread([](SuperSonicManagerAndroid& ads) { ads.offerwallAvailableCallback(); });
}

void AdSupersonicCallbacks::offerwallOpenedCallback() {
    onMainThread([](SuperSonicManagerAndroid& ads) { ads.offerwallOpenedCallback(); });
}

void AdSupersonicCallbacks::offerwallFailedCallback() {
    onMainThread([](SuperSonicManagerAndroid& ads) { ads.offerwallFailedCallback(); });
}

void AdSupersonicCallbacks::offerwallClosedCallback() {
    onMainThread([](SuperSonicManagerAndroid& ads) { ads.offerwallClosedCallback(); });
}

void AdSupersonicCallbacks::offerwallRewardedCallback(int gems) {
    // `gems` is captured by value, because the closure can outlive this call and its parameter.
    onMainThread([gems](SuperSonicManagerAndroid& ads) { ads.offerwallRewardedCallback(gems); });
}

}  // namespace LL
