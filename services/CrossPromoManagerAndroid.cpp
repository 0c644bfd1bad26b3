/*
 * Forwards cross-promotion requests to the host and keeps dismiss callbacks until dismissed()
 * hands them back, so one report answers all that are waiting.
 */
#include "services/CrossPromoManagerAndroid.h"

#include <utility>

#include "host/Host.h"
#include "host/HostMethods.h"

namespace LL {

void CrossPromoManagerAndroid::init() {
    Host::call(HostMethods::initCrossPromo);
}

void CrossPromoManagerAndroid::cache() {
    Host::call(HostMethods::cacheCrossPromo);
}

bool CrossPromoManagerAndroid::isAvailable() {
    return Host::callBool(HostMethods::isCrossPromoAvailable);
}

void CrossPromoManagerAndroid::show() {
    Host::call(HostMethods::showCrossPromo);
}

void CrossPromoManagerAndroid::showOgury() {
    Host::call(HostMethods::showOgury);
}

void CrossPromoManagerAndroid::show(DismissCallback callback) {
    // Nothing would be shown, so no close could follow to release a stored callback.
    if (!Host::has(HostMethods::showCrossPromo)) {
        return;
    }
    if (callback) {
        dismissCallbacks_.push_back(std::move(callback));
    }
    // Asked last, so that the callback is already in place when the close is reported.
    Host::call(HostMethods::showCrossPromo);
}

void CrossPromoManagerAndroid::dismissed() {
    // A callback may show the promotion again and so keep a new one.
    const std::vector<DismissCallback> callbacks = std::exchange(dismissCallbacks_, {});
    for (const DismissCallback& callback : callbacks) {
        callback(this, true);
    }
}

}  // namespace LL
