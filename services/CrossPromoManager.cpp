/*
 * Holds the one cross-promotion manager, built as the Android class on first use, and the defaults
 * for a subclass that offers no availability check or Ogury.
 */
#include "services/CrossPromoManager.h"

#include <utility>

#include "services/CrossPromoManagerAndroid.h"

namespace LL {

namespace {

std::unique_ptr<CrossPromoManager> sharedManager;

}  // namespace

CrossPromoManager* CrossPromoManager::shared() {
    if (!sharedManager) {
        sharedManager = std::make_unique<CrossPromoManagerAndroid>();
    }
    return sharedManager.get();
}

// Pointers from shared() die here; the next shared() builds a new manager.
void CrossPromoManager::destroy() {
    sharedManager.reset();
}

void CrossPromoManager::setShared(std::unique_ptr<CrossPromoManager> manager) {
    sharedManager = std::move(manager);
}

CrossPromoManager::~CrossPromoManager() = default;

bool CrossPromoManager::isAvailable() {
    return false;
}

void CrossPromoManager::showOgury() {}

}  // namespace LL
