#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/Host.h"
#include "services/hosts/DesktopHostSavedGames.h"
#include "services/hosts/DesktopHostScreen.h"

namespace LL {

// The platform services emulated for play on the desktop, kept in one directory (the game's
// writable directory):
// - versions "1.0" and "1", a network that is always there;
// - a sign-in that succeeds; leaderboards (the best score of each board) and achievements kept
//   in "leaderboards.txt" and "achievements.txt"; a leaderboard lists the player's own score
//   and the other players of "players.json" (none without the file), best first, whose
//   pictures come after the scores;
// - analytics events, notifications, shares and ad requests written as lines to "host.log";
// - a rewarded video that covers the game for `kVideoSeconds`, counting down: it reports that it
//   started, and at its end that it rewarded and closed; skipped, it reports only the close;
//   asked for before the ad network started, it fails;
// - notifications shown as a notice line when scheduled and again when their time comes (unless
//   cancelled first), as ads are; the lines are what the window's overlay draws (`getScreen`);
// - a cross-promotion that closes again; no offerwall;
// - the saved-games slots as files of a cloud directory (`DesktopHostSavedGames`), "cloud"
//   inside the directory unless another is given: two hosts on different directories with
//   one cloud directory are two devices of one player. The saved-games screen lists the slots
//   and picks the first one; with none it is closed without a choice.
//
// Answers that a real host gives later come after fixed delays. In real time (the window) a
// host thread of this host waits them out, as a platform answers from its own threads;
// otherwise they are timers of the engine's scheduler, so that a headless run with a seed and a
// script replays exactly. Either way the answer goes through the native callbacks.
//
// Keys handed to the services are settings of the deployment and never written to the log.
class DesktopHost : public Host {
public:
    using Screen = DesktopHostScreen;
    using Video = DesktopHostScreen::Video;

    static constexpr const char* kLogFile = "host.log";
    static constexpr const char* kLeaderboardsFile = "leaderboards.txt";
    static constexpr const char* kAchievementsFile = "achievements.txt";
    // Progress reported within this many seconds of the last write waits for a later one.
    static constexpr std::int64_t kAchievementsWriteSeconds = 5;
    static constexpr const char* kPlayersFile = "players.json";
    static constexpr const char* kAppVersion = "1.0";
    static constexpr const char* kBuildVersion = "1";
    static constexpr const char* kPlayerId = "desktop-player";
    static constexpr const char* kPlayerName = "Desktop Player";

    // Seconds from the request to each answer.
    static constexpr double kSignInDelay = 0.5;
    static constexpr double kScoresDelay = 0.2;
    static constexpr double kShareDelay = 0.3;
    static constexpr double kVideoStartedDelay = 0.2;
    static constexpr double kVideoFailedDelay = 0.2;
    // How long a rewarded video covers the game unless skipped.
    static constexpr double kVideoSeconds = 5.0;
    static constexpr double kPromotionClosedDelay = 1.0;
    static constexpr double kSavedGamesDelay = 0.2;
    static constexpr const char* kCloudFolder = "cloud";

    // `directory` holds the files; it must exist. The saved games live in `cloudDirectory`,
    // by default "cloud" inside `directory`.
    explicit DesktopHost(std::string directory, std::string cloudDirectory = {});
    ~DesktopHost() override;

    // Real time: answers come from a host thread after real delays.
    void setRealTime(bool realTime) { realTime_ = realTime; }
    bool isRealTime() const { return realTime_; }

    bool hasStaticMethod(const HostMethod& method) const override;
    std::optional<HostResult> callStaticMethod(const HostMethod& method,
                                               const std::vector<HostArgument>& arguments) override;

    bool isSignedIn() const { return signedIn_; }
    // Signed in at once, without a sign-in screen or an answer: a device whose player is
    // already signed in, as at a phone's start.
    void signInSilently() { signedIn_ = true; }
    DesktopHostSavedGames& getSavedGames() { return *savedGames_; }
    // Names of the notifications scheduled and neither cancelled nor shown yet, in the order
    // they were scheduled.
    std::vector<std::string> getScheduledNotifications() const;
    // Answers still waiting for their time: timers on the scheduler, or entries of the host
    // thread in real time. A cancelled notification leaves none behind.
    std::size_t getPendingAnswerCount() const;
    const std::string& getDirectory() const { return directory_; }

    // The video and the notice lines shown over the game.
    const Screen& getScreen() const { return screen_; }
    // Ends the rewarded video that shows, as the player's skip does (reported closed without a
    // reward) or as if it had played to its end. False when no video shows.
    bool skipVideo();
    bool finishVideo();

private:
    using Arguments = std::vector<HostArgument>;
    using Handler = std::function<HostResult(const Arguments&)>;

    void offer(const HostMethod& method, Handler handler);
    void offerGameServices();
    void offerAnalytics();
    void offerAds();
    void offerNotifications();
    void offerSavedGames();
    // Answers what opening the slot found, through the saved-games helper's callbacks.
    void answerOpen(const std::string& slot);

    // Seconds on the base of the delays: the steady clock in real time, else the director's
    // simulated time, which is what the scheduler's timers follow.
    double now() const;
    // Takes video `number` off the screen and reports how it ended; false when it had ended.
    bool endVideo(std::uint64_t number, bool watched);
    // True once per video: whoever reports its start first.
    bool claimVideoStart(std::uint64_t number);
    void deliverNotification(const std::string& name, std::uint64_t number,
                             const std::string& text);

    // Runs `answer` `delaySeconds` from now, on a host thread in real time, else on a timer.
    // Answers the number that `cancelLater` takes.
    std::uint64_t later(double delaySeconds, std::function<void()> answer);
    // Drops an answer that has not run yet; nothing when it has.
    void cancelLater(std::uint64_t answerNumber);
    void runHostThread();

    void writeLog(const std::string& line);
    std::map<std::string, std::int64_t> readLeaderboards() const;
    void writeLeaderboards(const std::map<std::string, std::int64_t>& boards) const;
    // A picture file of the directory; none, with a warning, when it cannot be read.
    std::optional<std::vector<unsigned char>> readPicture(const std::string& fileName) const;
    // The achievements as last read or changed; read from the file once.
    std::map<std::string, std::string>& achievements();
    // Writes the table now, or, for a progress within a few seconds of the last write, at the
    // next change after them or when the host goes: the game reports progress very often.
    void writeAchievements(bool now);
    std::string pathOf(const char* fileName) const;

    std::string directory_;
    std::optional<std::map<std::string, std::string>> achievements_;
    bool achievementsUnwritten_ = false;
    std::int64_t achievementsWrittenAt_ = 0;
    std::unique_ptr<DesktopHostSavedGames> savedGames_;
    bool realTime_ = false;
    std::map<HostMethod, Handler> handlers_;
    std::atomic<bool> signedIn_{false};
    bool adNetworkStarted_ = false;

    const std::chrono::steady_clock::time_point createdAt_ = std::chrono::steady_clock::now();
    DesktopHostScreen screen_{[this] { return now(); }};
    std::mutex videoMutex_;
    std::uint64_t videoStartReported_ = 0;

    // Scheduled notifications by name, in order, with the number of their scheduling (a
    // delivery due for an earlier one of the same name does nothing) and of their answer.
    struct ScheduledNotification {
        std::string name;
        std::uint64_t number = 0;
        std::uint64_t answer = 0;
    };
    // Takes the notifications of that name (all, for an empty name) off the list and cancels
    // their answers.
    void dropNotifications(const std::string& name);

    mutable std::mutex notificationsMutex_;
    std::vector<ScheduledNotification> notifications_;
    std::uint64_t notificationsScheduled_ = 0;

    std::mutex logMutex_;
    // Opened for appending at the first line and kept open: each line is flushed to the file
    // as it is written, without opening it again.
    std::ofstream log_;

    // Timers left on the scheduler check this before they answer, so that one firing after the
    // host is gone does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    struct QueuedAnswer {
        std::uint64_t number = 0;
        std::function<void()> answer;
    };
    mutable std::mutex threadMutex_;
    std::condition_variable threadWake_;
    std::multimap<std::chrono::steady_clock::time_point, QueuedAnswer> threadQueue_;
    bool threadStopping_ = false;
    std::thread thread_;
};

}  // namespace LL
