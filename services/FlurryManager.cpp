/*
 * Owns the one analytics manager: shared() builds the Android class when none is held, while
 * destroy() and setShared() end the held one, and pointers to it with it.
 */
#include "services/FlurryManager.h"

#include <utility>

#include "services/FlurryManagerAndroid.h"

namespace LL {

namespace {

std::unique_ptr<FlurryManager> sharedManager;

}  // namespace

FlurryManager* FlurryManager::shared() {
    if (!sharedManager) {
        sharedManager = std::make_unique<FlurryManagerAndroid>();
    }
    return sharedManager.get();
}

void FlurryManager::destroy() {
    sharedManager.reset();
}

void FlurryManager::setShared(std::unique_ptr<FlurryManager> manager) {
    sharedManager = std::move(manager);
}

FlurryManager::~FlurryManager() = default;

}  // namespace LL
