#include "services/GameCenterManagerAndroid.h"

#include <utility>

#include "engine/base/Application.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"

namespace LL {

void GameCenterManagerAndroid::authenticate(AuthenticateCallback callback) {
    if (isAuthenticated() || authenticateCallback_) {
        return;
    }
    // Without the host's sign-in the attempt fails at once.
    if (callback) {
        callback(this, true);
    }
}

bool GameCenterManagerAndroid::isAuthenticated() {
    return false;
}

void GameCenterManagerAndroid::sendScore(long long /*score*/,
                                         const std::string& /*leaderboardId*/) {}

void GameCenterManagerAndroid::submitAchievement(const std::string& /*achievementId*/,
                                                 double /*percent*/, bool /*showBanner*/) {}

void GameCenterManagerAndroid::setProgressAchievement(const std::string& /*achievementId*/,
                                                      int /*progress*/, int /*target*/) {}

void GameCenterManagerAndroid::resetAchievements() {}

void GameCenterManagerAndroid::loadScores(const std::string& /*leaderboardId*/,
                                          LoadScoresCallback /*callback*/) {
    // Only a signed-in player loads scores; otherwise the callback is never called.
}

void GameCenterManagerAndroid::loadPlayerImage(const std::string& /*playerId*/, eng::Size /*size*/,
                                               LoadPlayerImageCallback /*callback*/) {}

void GameCenterManagerAndroid::showLeaderboards() {
    if (isAuthenticated()) {
        return;
    }
    authenticate([](GameCenterManager* manager, bool failed) {
        if (!failed) {
            manager->showLeaderboards();
        }
    });
}

void GameCenterManagerAndroid::showAchievements() {
    if (isAuthenticated()) {
        return;
    }
    authenticate([](GameCenterManager* manager, bool failed) {
        if (!failed) {
            manager->showAchievements();
        }
    });
}

void GameCenterManagerAndroid::share(const std::string& /*text*/, eng::Image* /*image*/) {
    // A host that cannot share still completes, so that the screens waiting for it go on.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        "ShareControllerCompleted");
}

void GameCenterManagerAndroid::rateIt(const std::string& applicationId) {
    if (eng::Application* application = eng::Application::getInstance()) {
        application->openURL("market://details?id=" + applicationId);
    }
}

void GameCenterManagerAndroid::unlockAchievement(const std::string& /*achievementId*/) {}

void GameCenterManagerAndroid::showSaves(SavesCallback selected, SavesCallback finished) {
    if (savesSelectedCallback_ || savesFinishedCallback_) {
        return;
    }
    if (!isAuthenticated()) {
        authenticate([selected = std::move(selected), finished = std::move(finished)](
                         GameCenterManager* manager, bool failed) {
            if (!failed) {
                manager->showSaves(selected, finished);
            }
        });
        return;
    }
    // Without the host's saved-games screen nothing was selected.
    if (selected) {
        selected(false);
    }
}

void GameCenterManagerAndroid::synchronize() {
    if (syncState_ != SyncState::Idle) {
        return;
    }
    const std::int64_t now = eng::Clock::current().nowSeconds();
    if (now - lastSynchronizationStart_ < kSynchronizeIntervalSeconds) {
        return;
    }
    lastSynchronizationStart_ = now;
    if (isAuthenticated()) {
        synchronizeInternal(SyncState::Automatic);
    }
}

void GameCenterManagerAndroid::synchronizeInternal(SyncState state) {
    syncState_ = state;
    // Without the host's saved-game slot the synchronisation ends at once, successfully, so
    // that the state returns to idle.
    finishSynchronization(true);
}

void GameCenterManagerAndroid::finishSynchronization(bool succeeded) {
    const SyncState finished = std::exchange(syncState_, SyncState::Idle);
    if (finished == SyncState::AfterSavedGames && savesFinishedCallback_) {
        SavesCallback callback = std::exchange(savesFinishedCallback_, nullptr);
        savesSelectedCallback_ = nullptr;
        callback(succeeded);
    }
    if (syncState_ == SyncState::Idle && pendingSynchronizations_ > 0) {
        --pendingSynchronizations_;
        synchronizeInternal(SyncState::AfterSavedGames);
    }
}

}  // namespace LL
