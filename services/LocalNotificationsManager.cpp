/*
 * Owns the shared notifications manager, creating the Android class on the first `shared()` call
 * and again after `destroy()`.
 */
#include "services/LocalNotificationsManager.h"

#include <utility>

#include "services/LocalNotificationsManagerAndroid.h"

namespace LL {

namespace {

std::unique_ptr<LocalNotificationsManager> sharedManager;

}  // namespace

LocalNotificationsManager* LocalNotificationsManager::shared() {
    if (!sharedManager) {
        sharedManager = std::make_unique<LocalNotificationsManagerAndroid>();
    }
    return sharedManager.get();
}

void LocalNotificationsManager::destroy() {
    sharedManager.reset();
}

void LocalNotificationsManager::setShared(std::unique_ptr<LocalNotificationsManager> manager) {
    // The manager held before is deleted here, so pointers from earlier `shared()` calls must not
    // be used afterwards.
    sharedManager = std::move(manager);
}

LocalNotificationsManager::~LocalNotificationsManager() = default;

}  // namespace LL
