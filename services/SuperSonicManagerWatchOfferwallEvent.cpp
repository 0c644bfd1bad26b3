/*
 * Builds the offerwall event: create() passes the status to eng::createObject, and init() stores
 * it over the None default.
 */
#include "services/SuperSonicManagerWatchOfferwallEvent.h"

namespace LL {

SuperSonicManagerWatchOfferwallEvent* SuperSonicManagerWatchOfferwallEvent::create(
    WatchOfferwallStatus status) {
    return eng::createObject<SuperSonicManagerWatchOfferwallEvent>(status);
}

bool SuperSonicManagerWatchOfferwallEvent::init(WatchOfferwallStatus status) {
    offerwallStatus_ = status;
    return true;
}

}  // namespace LL
