/*
 * Brings a click on or the close of the host's promotion to the main thread, where one analytics
 * event is logged and the Android manager lets its dismiss callbacks run.
 */
#include "services/ChartBoostHelperCallbacks.h"

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "services/CrossPromoManagerAndroid.h"
#include "services/FlurryManager.h"

namespace LL {

namespace {

// A click and a close end the promotion alike.
void promotionDismissed() {
    eng::Director::getInstance()->getScheduler()->performFunctionInMainThread([] {
        FlurryManager::shared()->logEvent("ad_chartboost_impression");
        // With another manager class installed the cast gives null and only the event is logged.
        if (auto* promo = dynamic_cast<CrossPromoManagerAndroid*>(CrossPromoManager::shared())) {
            promo->dismissed();
        }
    });
}

}  // namespace

void ChartBoostHelperCallbacks::clickCallback() {
    promotionDismissed();
}

void ChartBoostHelperCallbacks::closeCallback() {
    promotionDismissed();
}

}  // namespace LL
