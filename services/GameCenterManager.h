#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "services/GameCenterPlayer.h"
#include "services/GameCenterScore.h"

namespace eng {
class Image;
class SpriteFrame;
}  // namespace eng

namespace LL {

class GameCenterManagerDelegate;

// The platform's game services: sign-in, leaderboards, achievements, the saved-game slot,
// sharing and the store page. `shared()` creates the platform class on first use.
class GameCenterManager {
public:
    using AuthenticateCallback = std::function<void(GameCenterManager*, bool failed)>;
    using LoadScoresCallback =
        std::function<void(GameCenterManager*, const std::vector<GameCenterScore>&, bool failed)>;
    using LoadPlayerImageCallback =
        std::function<void(GameCenterManager*, eng::SpriteFrame*, bool)>;
    using SavesCallback = std::function<void(bool)>;

    static GameCenterManager* shared();
    static void destroy();
    // Replaces the shared instance, which is then owned here (another platform's class, or a
    // test's double); null leaves the next `shared()` to create the platform class.
    static void setShared(std::unique_ptr<GameCenterManager> manager);
    // Who hears of sign-ins and arrived pictures; kept across replaced instances. Null by
    // default: sign-ins and pictures then reach no one.
    static void setDelegate(GameCenterManagerDelegate* delegate);
    static GameCenterManagerDelegate* getDelegate();

    GameCenterManager() = default;
    GameCenterManager(const GameCenterManager&) = delete;
    GameCenterManager& operator=(const GameCenterManager&) = delete;

    virtual const GameCenterPlayer& getLocalPlayer() const;
    virtual ~GameCenterManager();
    virtual void authenticate(AuthenticateCallback callback) = 0;
    virtual bool isAuthenticated() = 0;
    virtual void sendScore(long long score, const std::string& leaderboardId) = 0;
    virtual void submitAchievement(const std::string& achievementId, double percent,
                                   bool showBanner) = 0;
    virtual void setProgressAchievement(const std::string& achievementId, int progress, int target);
    virtual void resetAchievements() = 0;
    virtual void loadScores(const std::string& leaderboardId, LoadScoresCallback callback) = 0;
    virtual void loadPlayerImage(const std::string& playerId, eng::Size size,
                                 LoadPlayerImageCallback callback) = 0;
    virtual void showLeaderboards() = 0;
    virtual void share(const std::string& text, eng::Image* image) = 0;
    virtual void rateIt(const std::string& applicationId) = 0;
    virtual void showAchievements() = 0;
    virtual void unlockAchievement(const std::string& achievementId) = 0;
    virtual void showSaves(SavesCallback selected, SavesCallback finished) = 0;
    virtual void synchronize() = 0;

protected:
    GameCenterPlayer localPlayer_;
};

}  // namespace LL
