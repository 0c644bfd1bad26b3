/*
 * Emulates a phone's platform services for desktop play. The constructor fills a table that maps
 * host methods to handler lambdas, and callStaticMethod looks a method up and runs its handler on
 * the caller's own thread. Handlers keep their results in small text files, the log, the screen
 * model or the saved-games store, and pass replies that a platform would give afterwards to
 * later(), which ends in the native callback structs. In real time those replies run on a second
 * thread, so the log, the video start, the notification list and the answer queue each have a
 * mutex. The destructor stops that thread before the members it uses go away.
 */
#include "services/hosts/DesktopHost.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/files/FileUtils.h"
#include "host/HostMethods.h"
#include "services/AdSupersonicCallbacks.h"
#include "services/ChartBoostHelperCallbacks.h"
#include "services/GameCenterScore.h"
#include "services/SavedGamesHelperCallbacks.h"
#include "services/VindletActivityCallbacks.h"
#include "services/hosts/DesktopHostPlayers.h"

namespace LL {

namespace {

// Answers a pointer into `arguments`, valid only as long as that vector is. A missing index and an
// argument of another type both give null.
const std::string* stringAt(const std::vector<HostArgument>& arguments, std::size_t index) {
    return index < arguments.size() ? std::get_if<std::string>(&arguments[index]) : nullptr;
}

// Handlers read their texts through this, so a short or wrongly typed argument list gives an empty
// text instead of an exception or a read past the end.
std::string textAt(const std::vector<HostArgument>& arguments, std::size_t index) {
    const std::string* text = stringAt(arguments, index);
    return text != nullptr ? *text : std::string();
}

// The argument must hold exactly T, because get_if converts nothing: an std::int32_t asked for as
// std::int64_t gives 0, just like a missing argument. Each handler therefore has to name the type
// that the caller packs.
template <class T>
T numberAt(const std::vector<HostArgument>& arguments, std::size_t index) {
    const T* number = index < arguments.size() ? std::get_if<T>(&arguments[index]) : nullptr;
    return number != nullptr ? *number : T{0};
}

// One log entry stays one line whatever the game's texts hold.
std::string oneLine(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out;
}

// A notice is one line on screen.
std::string spaced(const std::string& text) {
    std::string out;
    for (const char c : text) {
        out += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
    }
    return out;
}

// "in 45 s", "in 12 min", "in 3 h 5 min", "in 2 d", "in 2 d 4 h"; "now" for a time already
// past.
std::string spokenDelay(std::int64_t seconds) {
    // Units are cut off, not rounded, and at most two are shown. 11100 s is 3 h with 300 s left,
    // so "in 3 h 5 min"; 10859 s leaves 59 s, which is 0 min, so just "in 3 h"; 187200 s gives "in
    // 2 d 4 h".
    constexpr std::int64_t kMinute = 60;
    constexpr std::int64_t kHour = 60 * kMinute;
    constexpr std::int64_t kDay = 24 * kHour;
    const auto twoUnits = [](std::int64_t big, const char* bigName, std::int64_t small,
                             const char* smallName) {
        std::string text = "in " + std::to_string(big) + " " + bigName;
        if (small != 0) {
            text += " " + std::to_string(small) + " " + smallName;
        }
        return text;
    };
    if (seconds <= 0) {
        return "now";
    }
    if (seconds < kMinute) {
        return "in " + std::to_string(seconds) + " s";
    }
    if (seconds < kHour) {
        return "in " + std::to_string(seconds / kMinute) + " min";
    }
    if (seconds < kDay) {
        return twoUnits(seconds / kHour, "h", seconds % kHour / kMinute, "min");
    }
    return twoUnits(seconds / kDay, "d", seconds % kDay / kHour, "h");
}

// Tenths of a second: "2.5".
std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

// "name<TAB>value" lines; other lines are skipped with a warning naming file and line.
std::map<std::string, std::string> readTable(const std::string& path) {
    std::map<std::string, std::string> table;
    std::ifstream in(path);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Only the first tab separates, so a value may itself contain tabs. A line that starts
        // with a tab has no name and is skipped; an empty line is skipped without a warning.
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0) {
            if (!line.empty()) {
                eng::logWarning("%s:%d: no name and value, line skipped", path.c_str(), number);
            }
            continue;
        }
        // A name that appears twice keeps the value of its last line. A file that cannot be opened
        // yields no lines, hence an empty table.
        table[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return table;
}

// Builds the whole file from the table, in the map's name order, so equal tables give equal text
// and the comparison below can tell that nothing changed. Line breaks are escaped because
// readTable takes one entry per line.
void writeTable(const std::map<std::string, std::string>& table, const std::string& path) {
    std::string text;
    for (const auto& [name, value] : table) {
        text += oneLine(name) + "\t" + oneLine(value) + "\n";
    }
    eng::FileUtils& files = eng::FileUtils::getInstance();
    // A table as the file already holds it is not written (and synced) again.
    if (files.getStringFromFile(path) != text) {
        files.writeStringToFile(text, path);
    }
}

// The counter is shared by all hosts of the process and atomic, since answers may be queued from
// several threads. Numbers start at 1 and do not repeat, so one number names one answer for
// cancelLater, whichever queue holds it.
std::uint64_t nextTimerNumber() {
    static std::atomic<std::uint64_t> number{0};
    return ++number;
}

// The scheduler finds timers by text, so later and cancelLater must both build the key here:
// number 7 gives "desktop_host_answer_7".
std::string timerKey(std::uint64_t number) {
    return "desktop_host_answer_" + std::to_string(number);
}

}  // namespace

// Both directories are settled before the saved-games store is made, and the store before any
// handler can use it. The handlers capture `this`, so they are valid only while this object lives.
DesktopHost::DesktopHost(std::string directory, std::string cloudDirectory)
    : directory_(std::move(directory)) {
    // pathOf joins by plain concatenation and relies on this slash: "save" becomes "save/", then
    // "save/host.log". An empty directory stays empty, which makes the paths relative to the
    // working directory instead of the root.
    if (!directory_.empty() && directory_.back() != '/') {
        directory_ += '/';
    }
    if (cloudDirectory.empty()) {
        cloudDirectory = directory_ + kCloudFolder;
    }
    savedGames_ = std::make_unique<DesktopHostSavedGames>(std::move(cloudDirectory), directory_);
    offerGameServices();
    offerSavedGames();
    offerAnalytics();
    offerAds();
    offerNotifications();
}

// Progress held back by writeAchievements gets its last chance to reach the file here. After that,
// timers left on the scheduler are disarmed through `alive_`, and the host thread is stopped;
// answers still in its queue are dropped without running.
DesktopHost::~DesktopHost() {
    if (achievementsUnwritten_) {
        writeAchievements(true);
    }
    *alive_ = false;
    {
        // The flag changes under the mutex that the thread holds between testing it and starting
        // to wait. Without the lock the wake-up could fall into that gap, and the join below would
        // wait on a thread that sleeps on.
        std::lock_guard<std::mutex> lock(threadMutex_);
        threadStopping_ = true;
    }
    threadWake_.notify_all();
    // There is a thread only if an answer was queued in real time. The join waits for an answer
    // that is just running, because it may still use the log, the screen or the notification list.
    if (thread_.joinable()) {
        thread_.join();
    }
}

bool DesktopHost::hasStaticMethod(const HostMethod& method) const {
    return handlers_.count(method) != 0;
}

// nullopt means that no handler is registered for the method, which differs from the empty
// HostResult that a handler gives when it has nothing to return.
std::optional<HostResult> DesktopHost::callStaticMethod(
    const HostMethod& method, const std::vector<HostArgument>& arguments) {
    const auto handler = handlers_.find(method);
    if (handler == handlers_.end()) {
        return std::nullopt;
    }
    return handler->second(arguments);
}

// A second handler for the same method replaces the first.
void DesktopHost::offer(const HostMethod& method, Handler handler) {
    handlers_[method] = std::move(handler);
}

// ---- Versions, network, game services ---------------------------------------------------------

void DesktopHost::offerGameServices() {
    offer(HostMethods::appVersion, [](const Arguments&) { return std::string(kAppVersion); });
    offer(HostMethods::buildVersion, [](const Arguments&) { return std::string(kBuildVersion); });
    offer(HostMethods::getInternetConnection,
          [](const Arguments&) { return HostResult(std::int64_t{1}); });
    offer(HostMethods::isAuthenticated,
          [this](const Arguments&) { return HostResult(signedIn_.load()); });
    offer(HostMethods::authenticate, [this](const Arguments&) {
        writeLog("services sign-in requested");
        later(kSignInDelay, [this] {
            // Set before the callback, so that whoever hears of the sign-in and asks
            // isAuthenticated already gets true. The flag is atomic because this runs on the host
            // thread in real time.
            signedIn_ = true;
            writeLog("services signed in as " + std::string(kPlayerName));
            VindletActivityCallbacks::authenticateCallback(false);
        });
        return HostResult();
    });
    offer(HostMethods::submitScore, [this](const Arguments& arguments) {
        const std::string board = textAt(arguments, 0);
        const std::int64_t score = numberAt<std::int64_t>(arguments, 1);
        std::map<std::string, std::int64_t> boards = readLeaderboards();
        const auto best = boards.find(board);
        // Only a strictly better score reaches the file: with 120 stored, 90 or another 120 leaves
        // it alone, though the log line below is still written. A board without an entry takes any
        // score, even a negative one.
        if (best == boards.end() || score > best->second) {
            boards[board] = score;
            writeLeaderboards(boards);
        }
        writeLog("services score " + std::to_string(score) + " on " + oneLine(board));
        return HostResult();
    });
    offer(HostMethods::loadScores, [this](const Arguments& arguments) {
        const std::string board = textAt(arguments, 0);
        std::vector<GameCenterScore> scores;
        const std::map<std::string, std::int64_t> boards = readLeaderboards();
        if (const auto best = boards.find(board); best != boards.end()) {
            scores.push_back({kPlayerName, kPlayerId, kPlayerName, true,
                              std::to_string(best->second), best->second});
        }
        // The other players, on every board, and the pictures pushed once they are known.
        std::vector<std::pair<std::string, std::vector<unsigned char>>> pictures;
        for (DesktopHostPlayer& player : readDesktopHostPlayers(pathOf(kPlayersFile))) {
            // The picture is stored under the player's ID, so this has to come before the score,
            // ID included, is moved into the list below. A picture that cannot be read costs the
            // player only the picture, not the place in the list.
            if (!player.picture.empty()) {
                std::optional<std::vector<unsigned char>> bytes = readPicture(player.picture);
                if (bytes) {
                    pictures.emplace_back(player.score.playerID, std::move(*bytes));
                }
            }
            scores.push_back(std::move(player.score));
        }
        // The sort is stable and the player's own score went in first, so on a tie, say 500 and
        // 500, the player stands above the others. Those others keep the order in which they were
        // read.
        std::stable_sort(
            scores.begin(), scores.end(),
            [](const GameCenterScore& a, const GameCenterScore& b) { return a.value > b.value; });
        // The files were read at the time of the request and the results are captured by value, so
        // a score submitted during the delay does not show up in this answer. Scores go first,
        // then the pictures that refer to them by player ID.
        later(kScoresDelay, [scores, pictures] {
            VindletActivityCallbacks::loadScoresCallback(scores, false);
            for (const auto& [playerId, bytes] : pictures) {
                VindletActivityCallbacks::loadImageCallback(playerId, bytes);
            }
        });
        return HostResult();
    });
    offer(HostMethods::unlockAchievement, [this](const Arguments& arguments) {
        achievements()[textAt(arguments, 0)] = "unlocked";
        // Written at once, without the wait that progress may have. As the whole table is written,
        // progress held back until now goes to the file as well.
        writeAchievements(true);
        writeLog("services achievement " + oneLine(textAt(arguments, 0)) + " unlocked");
        return HostResult();
    });
    offer(HostMethods::setProgressAchievement, [this](const Arguments& arguments) {
        const std::string id = textAt(arguments, 0);
        const std::string progress = std::to_string(numberAt<std::int32_t>(arguments, 1)) + "/" +
                                     std::to_string(numberAt<std::int32_t>(arguments, 2));
        // Progress never takes an unlocked achievement back. The game repeats the same
        // progress often; the file is rewritten (and synced) only when it changes.
        std::string& stored = achievements()[id];
        // A new ID has just received an empty text from the lookup above, which matches neither
        // case, so its first progress is stored. Arguments 3 and 10 are kept as "3/10"; the
        // comparison is for any difference, so a lower progress replaces a higher one too.
        if (stored != "unlocked" && stored != progress) {
            stored = progress;
            writeAchievements(false);
        }
        writeLog("services achievement " + oneLine(id) + " at " + progress);
        return HostResult();
    });
    offer(HostMethods::showLeaderboards, [this](const Arguments&) {
        std::string line = "services leaderboards";
        for (const auto& [board, score] : readLeaderboards()) {
            line += " " + oneLine(board) + "=" + std::to_string(score);
        }
        writeLog(line);
        return HostResult();
    });
    offer(HostMethods::showAchievements, [this](const Arguments&) {
        std::string line = "services achievements";
        for (const auto& [id, state] : achievements()) {
            line += " " + oneLine(id) + "=" + state;
        }
        writeLog(line);
        return HostResult();
    });
    offer(HostMethods::share, [this](const Arguments& arguments) {
        writeLog("share " + oneLine(textAt(arguments, 1)) + ": " + oneLine(textAt(arguments, 0)));
        later(kShareDelay, [] { VindletActivityCallbacks::shareCallback(true); });
        return HostResult();
    });
}

// ---- Saved games -------------------------------------------------------------------------------

namespace {

// Keeps the bit pattern and changes only the type that the callbacks take: a byte of 200 arrives
// as -56.
std::vector<signed char> signedBytes(const std::vector<std::uint8_t>& bytes) {
    return std::vector<signed char>(bytes.begin(), bytes.end());
}

// A missing or differently typed argument gives no bytes, which a caller cannot tell from an empty
// array that was really passed.
std::vector<std::uint8_t> bytesAt(const std::vector<HostArgument>& arguments, std::size_t index) {
    using Bytes = std::vector<std::uint8_t>;
    const Bytes* bytes = index < arguments.size() ? std::get_if<Bytes>(&arguments[index]) : nullptr;
    return bytes != nullptr ? *bytes : Bytes();
}

}  // namespace

void DesktopHost::offerSavedGames() {
    offer(HostMethods::synchronize, [this](const Arguments& arguments) {
        answerOpen(textAt(arguments, 0));
        return HostResult();
    });
    offer(HostMethods::saveToSnapshot, [this](const Arguments& arguments) {
        const std::string slot = textAt(arguments, 0);
        // The save is done before the handler returns; only the report of its outcome is delayed.
        // The flag is captured by value, so the report speaks of this save even if another follows
        // within the delay.
        const bool saved = savedGames_->save(slot, textAt(arguments, 1), bytesAt(arguments, 2));
        writeLog("saved games " + oneLine(slot) + (saved ? " saved" : " not saved") +
                 (savedGames_->isOffline() ? " (offline)" : ""));
        later(kSavedGamesDelay,
              [saved] { SavedGamesHelperCallbacks::syncFinishedCallback(saved); });
        return HostResult();
    });
    offer(HostMethods::resolveConflict, [this](const Arguments& arguments) {
        const std::string slot = textAt(arguments, 0);
        // The resolved bytes are the third argument. Each path queues a reply: a failure reports
        // an unfinished sync here, and a success leaves the reply to answerOpen.
        if (!savedGames_->resolve(slot, bytesAt(arguments, 2))) {
            writeLog("saved games " + oneLine(slot) + " conflict not resolved");
            later(kSavedGamesDelay, [] { SavedGamesHelperCallbacks::syncFinishedCallback(false); });
            return HostResult();
        }
        writeLog("saved games " + oneLine(slot) + " conflict resolved");
        screen_.addNotice("Saved game: the two versions were merged");
        // The open goes on with the resolved version.
        answerOpen(slot);
        return HostResult();
    });
    offer(HostMethods::showSaves, [this](const Arguments&) {
        const std::vector<DesktopHostSavedGames::Listed> slots = savedGames_->list();
        std::string line = "saved games listed";
        for (const DesktopHostSavedGames::Listed& slot : slots) {
            line += " " + slot.slot + "@" + std::to_string(slot.version);
        }
        writeLog(line);
        screen_.addNotice(slots.empty() ? std::string("Saved games: none yet")
                                        : "Saved games: " + slots.front().slot + " chosen");
        // The callback learns only whether there was a slot to choose. The name of the first slot
        // goes to the notice line, not to the game.
        const bool chosen = !slots.empty();
        later(kSavedGamesDelay, [chosen] { SavedGamesHelperCallbacks::showSavesCallback(chosen); });
        return HostResult();
    });
}

// Opens the slot at once and queues exactly one of three replies: sync failed for a name that the
// store refuses, merge when another version conflicts, or load with the bytes. After a merge reply
// the game is expected back through resolveConflict, which calls this again and may find a further
// conflict.
void DesktopHost::answerOpen(const std::string& slot) {
    std::optional<DesktopHostSavedGames::Opened> opened = savedGames_->open(slot);
    if (!opened) {
        writeLog("saved games: no slot may be named \"" + oneLine(slot) + "\"");
        later(kSavedGamesDelay, [] { SavedGamesHelperCallbacks::syncFinishedCallback(false); });
        return;
    }
    if (opened->conflictingSlot) {
        writeLog("saved games " + slot + " conflict with " + *opened->conflictingSlot);
        // The log line above reads `opened` and so has to come before this move. The lambda owns
        // the moved data, because this function has long returned when the reply runs.
        later(kSavedGamesDelay, [opened = std::move(*opened)] {
            SavedGamesHelperCallbacks::mergeCallback(opened.slot, *opened.conflictingSlot,
                                                     signedBytes(opened.bytes),
                                                     signedBytes(opened.conflictingBytes));
        });
        return;
    }
    writeLog("saved games " + slot + " opened" + (savedGames_->isOffline() ? " (offline)" : ""));
    later(kSavedGamesDelay, [opened = std::move(*opened)] {
        SavedGamesHelperCallbacks::loadCallback(opened.slot, signedBytes(opened.bytes));
    });
}

// ---- Analytics ---------------------------------------------------------------------------------

void DesktopHost::offerAnalytics() {
    offer(HostMethods::setAppVersion, [this](const Arguments& arguments) {
        writeLog("analytics version " + oneLine(textAt(arguments, 0)));
        return HostResult();
    });
    // The session's key stays out of the log.
    offer(HostMethods::startSession, [this](const Arguments&) {
        writeLog("analytics session start");
        return HostResult();
    });
    offer(HostMethods::endSession, [this](const Arguments&) {
        writeLog("analytics session end");
        return HostResult();
    });
    offer(HostMethods::logEvent, [this](const Arguments& arguments) {
        writeLog("analytics event " + oneLine(textAt(arguments, 0)));
        return HostResult();
    });
    offer(HostMethods::logEventWithParameters, [this](const Arguments& arguments) {
        std::string line = "analytics event " + oneLine(textAt(arguments, 0));
        using Parameters = std::map<std::string, std::string>;
        const Parameters* parameters =
            arguments.size() > 1 ? std::get_if<Parameters>(&arguments[1]) : nullptr;
        // The conditional makes a temporary map, a copy or an empty one, and the range-for keeps
        // it alive for the whole loop. An event without parameters is thus logged with its name
        // alone.
        for (const auto& [key, value] : parameters != nullptr ? *parameters : Parameters()) {
            line += " " + oneLine(key) + "=" + oneLine(value);
        }
        writeLog(line);
        return HostResult();
    });
    offer(HostMethods::setLogEnabled, [this](const Arguments& arguments) {
        writeLog(std::string("analytics debug log ") +
                 (numberAt<bool>(arguments, 0) ? "on" : "off"));
        return HostResult();
    });
}

// ---- Ads and cross-promotion -------------------------------------------------------------------

void DesktopHost::offerAds() {
    // The application key stays out of the log.
    offer(HostMethods::startSuperSonic, [this](const Arguments&) {
        adNetworkStarted_ = true;
        writeLog("ads network started");
        return HostResult();
    });
    offer(HostMethods::hasVideo,
          [this](const Arguments&) { return HostResult(adNetworkStarted_); });
    offer(HostMethods::watchVideo, [this](const Arguments&) {
        // One video at a time: a second request gets neither a callback nor a new number, and the
        // running video's timers stay as they are.
        if (screen_.getVideo()) {
            writeLog("ads video asked for while one shows; ignored");
            return HostResult();
        }
        if (!adNetworkStarted_) {
            writeLog("ads video asked for before the network started; failed");
            screen_.addNotice("Rewarded video failed: the ad network has not started yet");
            later(kVideoFailedDelay, [] { AdSupersonicCallbacks::failedCallback(); });
            return HostResult();
        }
        const std::uint64_t number = screen_.startVideo(kVideoSeconds);
        writeLog("ads video shown");
        // Both replies carry the number of this video and are not cancelled when it is skipped.
        // They find out for themselves that it is over: the claim or endVideo fails for that
        // number, so a late one does not end a newer video. Until then they count as pending
        // answers.
        later(kVideoStartedDelay, [this, number] {
            if (claimVideoStart(number)) {
                AdSupersonicCallbacks::startedCallback();
            }
        });
        later(kVideoSeconds, [this, number] { endVideo(number, true); });
        return HostResult();
    });
    offer(HostMethods::showOgury, [this](const Arguments&) {
        writeLog("ads interstitial shown");
        screen_.addNotice("Interstitial ad shown");
        return HostResult();
    });
    offer(HostMethods::initCrossPromo, [this](const Arguments&) {
        writeLog("promotion started");
        return HostResult();
    });
    offer(HostMethods::cacheCrossPromo, [this](const Arguments&) {
        writeLog("promotion cached");
        return HostResult();
    });
    offer(HostMethods::isCrossPromoAvailable, [](const Arguments&) { return HostResult(false); });
    offer(HostMethods::showCrossPromo, [this](const Arguments&) {
        writeLog("promotion shown");
        screen_.addNotice("Cross-promotion shown");
        later(kPromotionClosedDelay, [] { ChartBoostHelperCallbacks::closeCallback(); });
        return HostResult();
    });
}

// The video can run out between the look at the screen and the call below. endVideo then answers
// false, and the end is not reported twice.
bool DesktopHost::skipVideo() {
    const std::optional<DesktopHostScreen::Video> video = screen_.getVideo();
    return video && endVideo(video->number, false);
}

bool DesktopHost::finishVideo() {
    const std::optional<DesktopHostScreen::Video> video = screen_.getVideo();
    return video && endVideo(video->number, true);
}

// The skip, the forced finish and the timer at the end all come here, and taking the number off
// the screen decides which one reports. The callbacks keep the order started, rewarded (only if
// watched), closed.
bool DesktopHost::endVideo(std::uint64_t number, bool watched) {
    const std::optional<double> shown = screen_.endVideo(number);
    if (!shown) {
        return false;
    }
    // A skip before the start was reported still reports it first, as a network does.
    if (claimVideoStart(number)) {
        AdSupersonicCallbacks::startedCallback();
    }
    if (watched) {
        writeLog("ads video watched to the end");
        AdSupersonicCallbacks::rewardedCallback();
    } else {
        writeLog("ads video skipped after " + secondsText(*shown) + " s");
    }
    AdSupersonicCallbacks::closedCallback();
    return true;
}

// Called by the start timer and by endVideo, possibly on different threads, so test and change
// share one lock. It relies on video numbers that begin above 0 and grow: once 2 is reported, both
// 1 and 2 are refused and 3 is accepted.
bool DesktopHost::claimVideoStart(std::uint64_t number) {
    std::lock_guard<std::mutex> lock(videoMutex_);
    if (videoStartReported_ >= number) {
        return false;
    }
    videoStartReported_ = number;
    return true;
}

// ---- Notifications -----------------------------------------------------------------------------

void DesktopHost::offerNotifications() {
    offer(HostMethods::showLocalNotification, [this](const Arguments& arguments) {
        const std::string text = textAt(arguments, 0);
        const std::int32_t seconds = numberAt<std::int32_t>(arguments, 1);
        const std::string name = textAt(arguments, 2);
        // A new one of the same name replaces the old one, whose time no longer comes.
        dropNotifications(name);
        writeLog("notification \"" + oneLine(name) + "\" in " + std::to_string(seconds) +
                 " s: " + oneLine(text));
        screen_.addNotice("Notification \"" + spaced(name) + "\" " + spokenDelay(seconds) + ": " +
                          spaced(text));
        // Taken only after dropNotifications, which locks the same non-recursive mutex. It stays
        // held through later(), so the order is this mutex first, then `threadMutex_`; code that
        // takes both must not reverse it.
        std::lock_guard<std::mutex> lock(notificationsMutex_);
        // The number tells this scheduling from earlier ones of the same name. The answer number
        // is a separate one, used only to cancel the timer or queue entry.
        const std::uint64_t number = ++notificationsScheduled_;
        // A date already past is shown at once, as a phone does. The delivery waits for this
        // lock, so it always finds the entry made below.
        const std::uint64_t answer =
            later(std::max(0.0, static_cast<double>(seconds)),
                  [this, name, number, text] { deliverNotification(name, number, text); });
        notifications_.push_back(ScheduledNotification{name, number, answer});
        return HostResult();
    });
    offer(HostMethods::cancelLocalNotification, [this](const Arguments& arguments) {
        const std::string name = textAt(arguments, 0);
        dropNotifications(name);
        writeLog("notification \"" + oneLine(name) + "\" cancelled");
        return HostResult();
    });
    offer(HostMethods::cancelAllLocalNotifications, [this](const Arguments&) {
        dropNotifications(std::string());
        writeLog("notifications all cancelled");
        return HostResult();
    });
}

// Entries leave the list under the lock, while their answers are cancelled after it is released.
// An answer that has already started cannot be cancelled any more, but it finds its entry gone and
// shows nothing.
void DesktopHost::dropNotifications(const std::string& name) {
    std::vector<std::uint64_t> answers;
    {
        std::lock_guard<std::mutex> lock(notificationsMutex_);
        std::erase_if(notifications_, [&](const ScheduledNotification& entry) {
            if (!name.empty() && entry.name != name) {
                return false;
            }
            answers.push_back(entry.answer);
            return true;
        });
    }
    for (std::uint64_t answer : answers) {
        cancelLater(answer);
    }
}

void DesktopHost::deliverNotification(const std::string& name, std::uint64_t number,
                                      const std::string& text) {
    {
        std::lock_guard<std::mutex> lock(notificationsMutex_);
        // Name and number must both match. If "daily" was scheduled as 1 and again as 2, a late
        // delivery for 1 finds only 2 in the list, does nothing, and leaves 2 waiting.
        const auto entry =
            std::find_if(notifications_.begin(), notifications_.end(),
                         [&](const ScheduledNotification& scheduled) {
                             return scheduled.name == name && scheduled.number == number;
                         });
        if (entry == notifications_.end()) {
            return;  // cancelled or scheduled again since
        }
        // The entry goes before the notice is shown, so a notification on screen no longer counts
        // as scheduled. Log and screen are then used without holding this lock.
        notifications_.erase(entry);
    }
    writeLog("notification \"" + oneLine(name) + "\" shown: " + oneLine(text));
    screen_.addNotice("Notification: " + spaced(text));
}

std::vector<std::string> DesktopHost::getScheduledNotifications() const {
    std::lock_guard<std::mutex> lock(notificationsMutex_);
    std::vector<std::string> names;
    for (const ScheduledNotification& entry : notifications_) {
        names.push_back(entry.name);
    }
    return names;
}

// Adds up both queues, as answers queued before a switch of the clock stay where they were. An
// answer that the host thread is just running has left the queue and is not counted.
std::size_t DesktopHost::getPendingAnswerCount() const {
    std::size_t pending =
        eng::Director::getInstance()->getScheduler()->scheduledKeys(alive_.get()).size();
    std::lock_guard<std::mutex> lock(threadMutex_);
    return pending + threadQueue_.size();
}

// ---- Answers later -----------------------------------------------------------------------------

double DesktopHost::now() const {
    if (realTime_) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - createdAt_).count();
    }
    return eng::Director::getInstance()->getTotalTime();
}

// The clock in use at this moment decides where the answer waits; a later setRealTime does not
// move it. In real time the answer runs off the main thread, so whatever it touches must allow
// that.
std::uint64_t DesktopHost::later(double delaySeconds, std::function<void()> answer) {
    const std::uint64_t number = nextTimerNumber();
    if (realTime_) {
        std::lock_guard<std::mutex> lock(threadMutex_);
        const auto due = std::chrono::steady_clock::now() +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(delaySeconds));
        // A multimap lets several answers share one due time, and those with equal times run in
        // the order they were added.
        threadQueue_.emplace(due, QueuedAnswer{number, std::move(answer)});
        // The thread starts with the first real-time answer. The test is made under the lock, so
        // two callers cannot both start one.
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { runHostThread(); });
        }
        // The thread may be asleep until a later time. If it waits for the end of a video in 5 s
        // and an answer due in 0.2 s arrives, it has to wake and look at the new front of the
        // queue.
        threadWake_.notify_all();
        return number;
    }
    const std::weak_ptr<bool> alive = alive_;
    eng::Director::getInstance()->getScheduler()->scheduleOnce(
        [alive, answer = std::move(answer)](float) {
            // The timer holds no ownership of the host, only a weak reference to its flag. The
            // flag is false once destruction has begun and expired after it; either way the
            // captured `this` inside the answer is not touched.
            if (const std::shared_ptr<bool> host = alive.lock(); host && *host) {
                answer();
            }
        },
        alive_.get(), static_cast<float>(delaySeconds), timerKey(number));
    return number;
}

void DesktopHost::cancelLater(std::uint64_t answerNumber) {
    // Either kind may hold it: the clock can have changed since the answer was queued.
    eng::Director::getInstance()->getScheduler()->unschedule(timerKey(answerNumber), alive_.get());
    std::lock_guard<std::mutex> lock(threadMutex_);
    // The queue is ordered by time, not by number, so the whole of it is searched. Cancelling the
    // front entry needs no wake-up: the thread wakes at the old time, finds nothing due and waits
    // again.
    std::erase_if(threadQueue_, [answerNumber](const auto& entry) {
        return entry.second.number == answerNumber;
    });
}

// Runs with the lock held except while waiting or answering. Each wake-up goes back to the top and
// tests everything anew, so spurious wake-ups, new earlier answers, cancellations and the stop
// flag need no separate handling.
void DesktopHost::runHostThread() {
    std::unique_lock<std::mutex> lock(threadMutex_);
    while (!threadStopping_) {
        if (threadQueue_.empty()) {
            threadWake_.wait(lock);
            continue;
        }
        // A copy, not a reference: cancelLater may erase this entry while the wait below has the
        // lock released.
        const auto due = threadQueue_.begin()->first;
        if (std::chrono::steady_clock::now() < due) {
            threadWake_.wait_until(lock, due);
            continue;
        }
        // The answer is taken out of the queue before the lock is released, so it runs once and no
        // pointer into the queue is kept. It must run unlocked, because an answer that calls later
        // or cancelLater would otherwise block on this same mutex.
        std::function<void()> answer = std::move(threadQueue_.begin()->second.answer);
        threadQueue_.erase(threadQueue_.begin());
        lock.unlock();
        answer();
        lock.lock();
    }
}

// ---- Files -------------------------------------------------------------------------------------

std::string DesktopHost::pathOf(const char* fileName) const {
    return directory_ + fileName;
}

// Called from handlers and from answers on the host thread; the lock keeps their lines whole. The
// text is written as it is, so callers pass the game's texts through oneLine first.
void DesktopHost::writeLog(const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex_);
    if (!log_.is_open()) {
        // Writing to a stream that failed to open leaves error flags behind. Clearing them and
        // opening again at the next line lets logging begin as soon as the file can be opened.
        log_.clear();
        log_.open(pathOf(kLogFile), std::ios::app);
    }
    log_ << line << '\n';
    log_.flush();
}

std::map<std::string, std::int64_t> DesktopHost::readLeaderboards() const {
    std::map<std::string, std::int64_t> boards;
    const std::string path = pathOf(kLeaderboardsFile);
    for (const auto& [board, text] : readTable(path)) {
        std::istringstream in(text);
        std::int64_t score = 0;
        // The number must reach the end of the text: "120" is taken, while "120x", "120 " and a
        // number too large for 64 bits are skipped. A skipped board counts as having no score, so
        // submitScore accepts any for it.
        if (in >> score && in.eof()) {
            boards[board] = score;
        } else {
            eng::logWarning("%s: board \"%s\" has no score, skipped", path.c_str(), board.c_str());
        }
    }
    return boards;
}

void DesktopHost::writeLeaderboards(const std::map<std::string, std::int64_t>& boards) const {
    std::map<std::string, std::string> table;
    for (const auto& [board, score] : boards) {
        table[board] = std::to_string(score);
    }
    writeTable(table, pathOf(kLeaderboardsFile));
}

std::optional<std::vector<unsigned char>> DesktopHost::readPicture(
    const std::string& fileName) const {
    const std::string path = directory_ + fileName;
    // Binary mode keeps the bytes as they are on platforms that translate line ends. An empty file
    // gives an empty picture, not nullopt.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        eng::logWarning("%s: no such picture, the player shows none", path.c_str());
        return std::nullopt;
    }
    return std::vector<unsigned char>{std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>()};
}

std::map<std::string, std::string>& DesktopHost::achievements() {
    // A missing file leaves an empty table that still counts as read, so the file is not tried
    // again. Unlike the leaderboards, which are read anew each time, changes made to this file
    // from outside go unseen and are replaced at the next write.
    if (!achievements_) {
        achievements_ = readTable(pathOf(kAchievementsFile));
    }
    return *achievements_;
}

void DesktopHost::writeAchievements(bool now) {
    const std::int64_t time = eng::Clock::current().nowSeconds();
    // With a write at second 100, progress at 103 is only marked as unwritten; progress at 105 is
    // no longer under the 5 s and writes the table, including what 103 changed. No timer is set,
    // so without a further change the destructor does the writing.
    if (!now && time - achievementsWrittenAt_ < kAchievementsWriteSeconds) {
        achievementsUnwritten_ = true;
        return;
    }
    writeTable(achievements(), pathOf(kAchievementsFile));
    achievementsWrittenAt_ = time;
    achievementsUnwritten_ = false;
}

}  // namespace LL
