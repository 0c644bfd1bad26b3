/*
 * Holds whichever manager was installed and creates none itself, so callers of `shared()` must
 * test for null before using the result.
 */
#include "services/PlayhavenManager.h"

#include <utility>

namespace LL {

namespace {

std::unique_ptr<PlayhavenManager> sharedManager;

}  // namespace

PlayhavenManager* PlayhavenManager::shared() {
    return sharedManager.get();
}

void PlayhavenManager::destroy() {
    sharedManager.reset();
}

void PlayhavenManager::setShared(std::unique_ptr<PlayhavenManager> manager) {
    sharedManager = std::move(manager);
}

PlayhavenManager::~PlayhavenManager() = default;

}  // namespace LL
