#pragma once

#include <cstdint>

#include "services/GameCenterManager.h"

namespace LL {

// The game services of the phone. Until the host bridge stands behind it, it answers as
// with a host that lacks every method: never signed in, sign-in fails at once, loads never
// start, a synchronisation ends at once as successful, sharing completes at once.
class GameCenterManagerAndroid : public GameCenterManager {
public:
    enum class SyncState {
        Idle = 0,
        Automatic = 1,
        AfterSavedGames = 2,
    };

    // The saved-game slot that mirrors the player's progress.
    static constexpr const char* snapshotName = "hqqtmmdc-66488122201208240581";
    // At most one automatic synchronisation starts in this many seconds.
    static constexpr std::int64_t kSynchronizeIntervalSeconds = 20;

    void authenticate(AuthenticateCallback callback) override;
    bool isAuthenticated() override;
    void sendScore(long long score, const std::string& leaderboardId) override;
    void submitAchievement(const std::string& achievementId, double percent,
                           bool showBanner) override;
    void setProgressAchievement(const std::string& achievementId, int progress,
                                int target) override;
    void resetAchievements() override;
    void loadScores(const std::string& leaderboardId, LoadScoresCallback callback) override;
    void loadPlayerImage(const std::string& playerId, eng::Size size,
                         LoadPlayerImageCallback callback) override;
    void showLeaderboards() override;
    void share(const std::string& text, eng::Image* image) override;
    void rateIt(const std::string& applicationId) override;
    void showAchievements() override;
    void unlockAchievement(const std::string& achievementId) override;
    void showSaves(SavesCallback selected, SavesCallback finished) override;
    void synchronize() override;

    virtual void synchronizeInternal(SyncState state);

    SyncState getSyncState() const { return syncState_; }

private:
    void finishSynchronization(bool succeeded);

    AuthenticateCallback authenticateCallback_;
    LoadScoresCallback loadScoresCallback_;
    LoadPlayerImageCallback loadPlayerImageCallback_;
    SavesCallback savesSelectedCallback_;
    SavesCallback savesFinishedCallback_;
    std::int64_t lastSynchronizationStart_ = 0;
    int pendingSynchronizations_ = 0;
    SyncState syncState_ = SyncState::Idle;
};

}  // namespace LL
