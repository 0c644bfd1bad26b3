#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Lifetime.h"
#include "services/GameCenterManager.h"

namespace LL {

// The game services of the phone, through the host activity. The host's answers arrive through
// `LL::VindletActivityCallbacks` and `LL::SavedGamesHelperCallbacks`, which run the `…Callback`
// methods below on the main thread. At most one sign-in, one leaderboard load and one
// saved-games visit are pending at a time.
//
// A synchronisation opens the saved-game slot through the host, merges the cloud's record with
// the local progress (the better of each field wins), applies the result and stores it back
// with a cover picture; two conflicting versions of the slot are merged into one. Bytes from
// the host are never trusted: a record that does not read is ignored, and one that does is
// first brought within the game's catalogues (`LL::Save`).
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
    // Where the picture handed to the host's share is written, in the writable directory.
    static const char* sharePictureName();
    // Where the saved game's cover picture is written, in the writable directory.
    static const char* coverPictureName();
    // The picture the cover is made of.
    static constexpr const char* kCoverSpriteFile = "share_score.jpg";

    GameCenterManagerAndroid() = default;
    ~GameCenterManagerAndroid() override;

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
    int getPendingSynchronizations() const { return pendingSynchronizations_; }

    // The activity's reports, on the main thread.
    void authenticateCallback(bool failed);
    // A picture of a player, encoded: it joins the texture and sprite-frame caches under the
    // player's id and goes to that player.
    void loadImageCallback(const std::string& playerId, const std::vector<unsigned char>& image);
    void loadPlayerImageCallback(const std::string& playerId, bool loaded);
    void shareCallback(bool completed);
    void loadScoresCallback(const std::vector<GameCenterScore>& scores, bool failed);

    // The saved-games helper's reports, on the main thread.
    void showSavesCallback(bool selected);
    void saveCallback(const std::string& slot);
    void syncFinishedCallback(bool succeeded);
    void loadCallback(const std::string& slot, const std::vector<signed char>& data);
    void mergeCallback(const std::string& firstSlot, const std::string& secondSlot,
                       const std::vector<signed char>& firstData,
                       const std::vector<signed char>& secondData);

protected:
    void beginSynchronization(SyncState state) { syncState_ = state; }
    // False, with a warning naming the report, when no synchronisation is running.
    bool isSynchronizing(const char* report) const;
    // The end of a synchronisation: back to idle, the saved-games visit told, and the next
    // queued synchronisation started.
    void finishSynchronization(bool succeeded);

private:
    // Writes the picture for the host; the full path, or "" for no picture or a failed write.
    static std::string writeSharePicture(eng::Image* image);
    // Stores `data` in the slot with a cover picture. Nothing valid to store leaves the slot
    // as it is, and the synchronisation ends as failed.
    void saveToSnapshot(const std::string& slot, const std::vector<signed char>& data);

    // Pictures rendered for the cover check it before they reach this object.
    eng::Lifetime lifetime_;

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
