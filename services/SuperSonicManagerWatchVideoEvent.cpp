/*
 * Builds the video event: create() passes the status to eng::createObject, and init() replaces the
 * None default.
 */
#include "services/SuperSonicManagerWatchVideoEvent.h"

namespace LL {

SuperSonicManagerWatchVideoEvent* SuperSonicManagerWatchVideoEvent::create(
    WatchVideoStatus status) {
    return eng::createObject<SuperSonicManagerWatchVideoEvent>(status);
}

bool SuperSonicManagerWatchVideoEvent::init(WatchVideoStatus status) {
    videoStatus_ = status;
    return true;
}

}  // namespace LL
