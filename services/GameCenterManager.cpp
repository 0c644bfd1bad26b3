/*
 * Holds the one game-services manager, built as the Android class on first use, and beside it the
 * delegate, which destroy() and setShared() leave alone.
 */
#include "services/GameCenterManager.h"

#include <utility>

#include "services/GameCenterManagerAndroid.h"

namespace LL {

namespace {

std::unique_ptr<GameCenterManager> sharedManager;
// Not owned: a delegate must be unset with setDelegate(nullptr) before it dies, as managers call
// whatever is stored here.
GameCenterManagerDelegate* sharedDelegate = nullptr;

}  // namespace

GameCenterManager* GameCenterManager::shared() {
    if (!sharedManager) {
        sharedManager = std::make_unique<GameCenterManagerAndroid>();
    }
    return sharedManager.get();
}

void GameCenterManager::destroy() {
    sharedManager.reset();
}

void GameCenterManager::setShared(std::unique_ptr<GameCenterManager> manager) {
    sharedManager = std::move(manager);
}

void GameCenterManager::setDelegate(GameCenterManagerDelegate* delegate) {
    sharedDelegate = delegate;
}

GameCenterManagerDelegate* GameCenterManager::getDelegate() {
    return sharedDelegate;
}

GameCenterManager::~GameCenterManager() = default;

const GameCenterPlayer& GameCenterManager::getLocalPlayer() const {
    return localPlayer_;
}

// Ignored unless a platform class overrides it.
void GameCenterManager::setProgressAchievement(const std::string& /*achievementId*/,
                                               int /*progress*/, int /*target*/) {}

}  // namespace LL
