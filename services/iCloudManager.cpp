/*
 * Owns the single shared manager: installing another destroys the one before, and shared() answers
 * null until one is installed and after destroy().
 */
#include "services/iCloudManager.h"

#include <utility>

namespace LL {

namespace {

std::unique_ptr<iCloudManager> sharedManager;

}  // namespace

iCloudManager* iCloudManager::shared() {
    return sharedManager.get();
}

void iCloudManager::destroy() {
    sharedManager.reset();
}

void iCloudManager::setShared(std::unique_ptr<iCloudManager> manager) {
    sharedManager = std::move(manager);
}

iCloudManager::~iCloudManager() = default;

}  // namespace LL
