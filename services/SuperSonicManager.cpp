/*
 * Holds the one shared manager and, apart from it, the delegate pointer. The first shared() after
 * start, destroy() or a null setShared() creates the Android class; the delegate stays set through
 * all of these.
 */
#include "services/SuperSonicManager.h"

#include <utility>

#include "services/SuperSonicManagerAndroid.h"

namespace LL {

namespace {

std::unique_ptr<SuperSonicManager> sharedManager;
SuperSonicManagerDelegate* sharedDelegate = nullptr;

}  // namespace

SuperSonicManager* SuperSonicManager::shared() {
    if (!sharedManager) {
        sharedManager = std::make_unique<SuperSonicManagerAndroid>();
    }
    return sharedManager.get();
}

void SuperSonicManager::destroy() {
    sharedManager.reset();
}

// The previous manager is deleted here, so pointers taken earlier from shared() must not be used
// afterwards.
void SuperSonicManager::setShared(std::unique_ptr<SuperSonicManager> manager) {
    sharedManager = std::move(manager);
}

void SuperSonicManager::setDelegate(SuperSonicManagerDelegate* delegate) {
    sharedDelegate = delegate;
}

SuperSonicManagerDelegate* SuperSonicManager::getDelegate() {
    return sharedDelegate;
}

// The base answers below describe a network with nothing to offer.
SuperSonicManager::~SuperSonicManager() = default;

bool SuperSonicManager::hasVideo() {
    return false;
}

bool SuperSonicManager::hasOfferwall() {
    return false;
}

int SuperSonicManager::lastOfferwallReward() {
    return 0;
}

void SuperSonicManager::consumeLastOfferwallReward() {}

}  // namespace LL
