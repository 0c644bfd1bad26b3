/*
 * Owns the one manager of this video network, building the Android class on demand; destroy() and
 * setShared() end the held instance, so pointers should be fetched anew.
 */
#include "services/FyberManager.h"

#include <utility>

#include "services/FyberManagerAndroid.h"

namespace LL {

namespace {

std::unique_ptr<FyberManager> sharedManager;

}  // namespace

FyberManager* FyberManager::shared() {
    if (!sharedManager) {
        sharedManager = std::make_unique<FyberManagerAndroid>();
    }
    return sharedManager.get();
}

void FyberManager::destroy() {
    sharedManager.reset();
}

void FyberManager::setShared(std::unique_ptr<FyberManager> manager) {
    sharedManager = std::move(manager);
}

FyberManager::~FyberManager() = default;

// Subclasses without a video check report none.
bool FyberManager::hasVideo() {
    return false;
}

}  // namespace LL
