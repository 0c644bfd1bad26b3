#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/Host.h"

namespace LL {

// The platform services emulated for play on the desktop, kept in one directory (the game's
// writable directory):
// - versions "1.0" and "1", a network that is always there;
// - a sign-in that succeeds; leaderboards (the best score of each board) and achievements kept
//   in "leaderboards.txt" and "achievements.txt"; the player's own score as the leaderboard;
// - analytics events, notifications, shares and ad requests written as lines to "host.log";
// - a rewarded video that reports it started, then rewarded, then closed;
// - a cross-promotion that closes again; no offerwall and no saved-games slot.
//
// Answers that a real host gives later come after fixed delays. In real time (the window) a
// host thread of this host waits them out, as a platform answers from its own threads;
// otherwise they are timers of the engine's scheduler, so that a headless run with a seed and a
// script replays exactly. Either way the answer goes through the native callbacks.
//
// Keys handed to the services are settings of the deployment and never written to the log.
class DesktopHost : public Host {
public:
    static constexpr const char* kLogFile = "host.log";
    static constexpr const char* kLeaderboardsFile = "leaderboards.txt";
    static constexpr const char* kAchievementsFile = "achievements.txt";
    static constexpr const char* kAppVersion = "1.0";
    static constexpr const char* kBuildVersion = "1";
    static constexpr const char* kPlayerId = "desktop-player";
    static constexpr const char* kPlayerName = "Desktop Player";

    // Seconds from the request to each answer.
    static constexpr double kSignInDelay = 0.5;
    static constexpr double kScoresDelay = 0.2;
    static constexpr double kShareDelay = 0.3;
    static constexpr double kVideoStartedDelay = 0.2;
    static constexpr double kVideoRewardedDelay = 1.5;
    static constexpr double kVideoClosedDelay = 1.7;
    static constexpr double kPromotionClosedDelay = 1.0;

    // `directory` holds the files; it must exist.
    explicit DesktopHost(std::string directory);
    ~DesktopHost() override;

    // Real time: answers come from a host thread after real delays.
    void setRealTime(bool realTime) { realTime_ = realTime; }
    bool isRealTime() const { return realTime_; }

    bool hasStaticMethod(const HostMethod& method) const override;
    std::optional<HostResult> callStaticMethod(const HostMethod& method,
                                               const std::vector<HostArgument>& arguments) override;

    bool isSignedIn() const { return signedIn_; }
    // Names of the notifications scheduled and not cancelled, in the order they were scheduled.
    const std::vector<std::string>& getScheduledNotifications() const { return notifications_; }
    const std::string& getDirectory() const { return directory_; }

private:
    using Arguments = std::vector<HostArgument>;
    using Handler = std::function<HostResult(const Arguments&)>;

    void offer(const HostMethod& method, Handler handler);
    void offerGameServices();
    void offerAnalytics();
    void offerAds();
    void offerNotifications();

    // Runs `answer` `delaySeconds` from now, on a host thread in real time, else on a timer.
    void later(double delaySeconds, std::function<void()> answer);
    void runHostThread();

    void writeLog(const std::string& line);
    std::map<std::string, std::int64_t> readLeaderboards() const;
    void writeLeaderboards(const std::map<std::string, std::int64_t>& boards) const;
    std::map<std::string, std::string> readAchievements() const;
    void writeAchievements(const std::map<std::string, std::string>& achievements) const;
    std::string pathOf(const char* fileName) const;

    std::string directory_;
    bool realTime_ = false;
    std::map<HostMethod, Handler> handlers_;
    std::atomic<bool> signedIn_{false};
    bool adNetworkStarted_ = false;
    std::vector<std::string> notifications_;

    std::mutex logMutex_;

    // Timers left on the scheduler check this before they answer, so that one firing after the
    // host is gone does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    std::mutex threadMutex_;
    std::condition_variable threadWake_;
    std::multimap<std::chrono::steady_clock::time_point, std::function<void()>> threadQueue_;
    bool threadStopping_ = false;
    std::thread thread_;
};

}  // namespace LL
