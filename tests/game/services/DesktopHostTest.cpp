/*
 * Runs the game's service managers against a DesktopHost set as the current LL::Host, and checks
 * the callbacks, events, log lines, files and screen state that come back. The host answers after
 * a delay, so a test makes its call and then runs frames with runSeconds until the answer is due.
 * With setRealTime(true) a host thread answers instead, and the test polls against the wall clock.
 * Replacing the host over the same directory stands for a new launch: scores and achievements
 * carry over through the files in it. A derived fixture adds a signed-in player with a score for
 * the tests of the players file.
 */
#include "services/hosts/DesktopHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/HostedServicesTest.h"
#include "engine/media/Image.h"
#include "engine/media/SpriteFrame.h"
#include "foundation/Date.h"
#include "foundation/UtilitiesAndroid.h"
#include "host/HostMethods.h"
#include "services/CrossPromoManager.h"
#include "services/FlurryManager.h"
#include "services/GameCenterManager.h"
#include "services/GameCenterManagerAndroid.h"
#include "services/LocalNotification.h"
#include "services/LocalNotificationsManager.h"
#include "services/SuperSonicManager.h"
#include "tests/engine/support/WarningCapture.h"

namespace game_test {
namespace {

using LL::DesktopHost;

class DesktopHostTest : public HostedServicesTest {
protected:
    void SetUp() override {
        // The base comes first: useDesktopHost needs the host_ and writable_ that the base fixture
        // provides.
        HostedServicesTest::SetUp();
        useDesktopHost();
    }

    void TearDown() override {
        desktop_.reset();
        // The base's teardown must find its own host current again, since the desktop host no
        // longer exists by then.
        LL::Host::setCurrent(&host_);
        HostedServicesTest::TearDown();
    }

    // A fresh desktop host over the same directory, as a new launch makes.
    void useDesktopHost() {
        // The base's host stands in during the swap, so the old desktop host is not current while
        // it is destroyed. The new host is built before the assignment destroys the old one, so
        // the old one's last writes come after the new one's construction.
        LL::Host::setCurrent(&host_);
        desktop_ = std::make_unique<DesktopHost>(writable_.string());
        LL::Host::setCurrent(desktop_.get());
    }

    // A file that does not exist reads as an empty string, so a match with a non-empty text also
    // shows that the file was written.
    std::string fileText(const char* name) const {
        std::ifstream in(writable_ / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // One entry is expected per line, which holds because the host escapes line breaks inside the
    // texts it logs.
    std::vector<std::string> logLines() const {
        std::vector<std::string> lines;
        std::istringstream in(fileText(DesktopHost::kLogFile));
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    LL::GameCenterManager& services() { return *LL::GameCenterManager::shared(); }

    static void writeFile(const std::filesystem::path& path, const std::string& text) {
        // The "cloud" directory may not exist yet when a test plants a slot in it, and a stream
        // does not create directories.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Owns the host that setCurrent knows only by its address, so another host has to be made
    // current when this one goes.
    std::unique_ptr<DesktopHost> desktop_;
};

TEST_F(DesktopHostTest, AnswersTheVersionsAndIsAlwaysOnline) {
    EXPECT_EQ(LL::Host::callString(LL::HostMethods::appVersion), "1.0");
    EXPECT_EQ(LL::Host::callString(LL::HostMethods::buildVersion), "1");
    EXPECT_TRUE(LL::UtilitiesAndroid().isInternetAvailable());
}

TEST_F(DesktopHostTest, TheSignInSucceedsHalfASecondLater) {
    std::vector<bool> answers;
    // The callback's flag means failure, so the single false expected below is a successful
    // sign-in.
    services().authenticate(
        [&answers](LL::GameCenterManager*, bool failed) { answers.push_back(failed); });
    // Stops just short of the half second; the 0.1 s run after it reaches 0.55 s and passes it.
    runSeconds(0.45);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(services().isAuthenticated());
    runSeconds(0.1);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(services().isAuthenticated());
}

TEST_F(DesktopHostTest, LeaderboardsKeepTheBestScoreOfEachBoardAcrossLaunches) {
    services().authenticate(nullptr);
    runSeconds(1.0);
    services().sendScore(300, "board");
    // Lower than the 300 already held, so it must leave the board unchanged.
    services().sendScore(120, "board");
    // Too large for 32 bits, so it shows that a score stays 64 bits wide from the manager to the
    // file.
    services().sendScore(9'000'000'000, "other");
    EXPECT_EQ(fileText(DesktopHost::kLeaderboardsFile), "board\t300\nother\t9000000000\n");

    useDesktopHost();
    // The new host can know the 300 only from the file, and 250 must not replace it.
    services().sendScore(250, "board");
    EXPECT_EQ(fileText(DesktopHost::kLeaderboardsFile), "board\t300\nother\t9000000000\n");
}

TEST_F(DesktopHostTest, TheLeaderboardIsThePlayersOwnScore) {
    // Goes straight to the host, past the manager and before any sign-in, so the host has to store
    // a score without one.
    desktop_->callStaticMethod(LL::HostMethods::submitScore,
                               {std::string("board"), std::int64_t{42}});
    services().authenticate(nullptr);
    runSeconds(1.0);
    std::vector<LL::GameCenterScore> heard;
    services().loadScores(
        "board", [&heard](LL::GameCenterManager*, const std::vector<LL::GameCenterScore>& scores,
                          bool failed) {
            EXPECT_FALSE(failed);
            heard = scores;
        });
    // The answer has to arrive within this run, as the callback writes into a local of the test.
    runSeconds(0.3);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].isMe);
    EXPECT_EQ(heard[0].playerID, DesktopHost::kPlayerId);
    EXPECT_EQ(heard[0].value, 42);
    EXPECT_EQ(heard[0].formattedValue, "42");
}

// Signed in, with the local player's 300 on "board"; `loadScores` first writes the players
// file, unless given no text.
class DesktopHostPlayersTest : public DesktopHostTest {
protected:
    void SetUp() override {
        DesktopHostTest::SetUp();
        desktop_->callStaticMethod(LL::HostMethods::submitScore,
                                   {std::string("board"), std::int64_t{300}});
        services().authenticate(nullptr);
        runSeconds(1.0);
        // The capture is a member, so it is running before SetUp and may hold warnings from the
        // steps above. Clearing it leaves the tests only those that their own loads cause.
        warnings_.clear();
    }

    std::vector<LL::GameCenterScore> loadScores(const std::string& players) {
        if (!players.empty()) {
            // Written while the host is already running, so the host has to read the players no
            // earlier than the load. That also lets one test try several texts in turn.
            std::ofstream(writable_ / DesktopHost::kPlayersFile) << players;
        }
        std::vector<LL::GameCenterScore> heard;
        // The callback fills a local by reference, so the run of 0.3 s must outlast the answer; a
        // late one would write to a variable that is gone.
        services().loadScores(
            "board", [&heard](LL::GameCenterManager*,
                              const std::vector<LL::GameCenterScore>& scores, bool failed) {
                EXPECT_FALSE(failed);
                heard = scores;
            });
        runSeconds(0.3);
        return heard;
    }

    static std::vector<std::string> idsOf(const std::vector<LL::GameCenterScore>& scores) {
        std::vector<std::string> ids;
        for (const LL::GameCenterScore& score : scores) {
            ids.push_back(score.playerID);
        }
        return ids;
    }

    eng::test::WarningCapture warnings_;
};

TEST_F(DesktopHostPlayersTest, ThePlayersFileAddsOtherPlayersBestFirst) {
    const std::vector<LL::GameCenterScore> scores = loadScores(R"([
        {"playerID": "ada", "name": "Ada Lovelace", "score": 120},
        {"playerID": "alan", "name": "Alan", "score": 4500}
    ])");
    // By score, highest first: alan 4500, the local player 300, ada 120. The order in the file
    // does not matter.
    EXPECT_EQ(idsOf(scores), (std::vector<std::string>{"alan", DesktopHost::kPlayerId, "ada"}));
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_EQ(scores[2].name, "Ada Lovelace");
    EXPECT_EQ(scores[2].alias, "Ada Lovelace");
    EXPECT_FALSE(scores[2].isMe);
    EXPECT_EQ(scores[2].value, 120);
    EXPECT_EQ(scores[2].formattedValue, "120");
    EXPECT_TRUE(warnings_.lines().empty()) << warnings_.text();
}

TEST_F(DesktopHostPlayersTest, AMalformedPlayersFileWarnsOnceNamingItAndAddsNoOne) {
    // In order: cut-off JSON, an object in place of the list, no id, an empty id, a score as text,
    // a fractional score, an entry that is no object, and pictures reached through the parent
    // directory or an absolute path.
    const char* malformed[] = {
        "[{\"playerID\": \"ada\", ",
        "{\"playerID\": \"ada\", \"name\": \"Ada\", \"score\": 1}",
        "[{\"name\": \"Ada\", \"score\": 1}]",
        "[{\"playerID\": \"\", \"name\": \"Ada\", \"score\": 1}]",
        "[{\"playerID\": \"ada\", \"name\": \"Ada\", \"score\": \"many\"}]",
        "[{\"playerID\": \"ada\", \"name\": \"Ada\", \"score\": 1.5}]",
        "[{\"playerID\": \"ok\", \"name\": \"Ok\", \"score\": 1}, 7]",
        "[{\"playerID\": \"ada\", \"name\": \"Ada\", \"score\": 1, \"picture\": "
        "\"../profile.plist\"}]",
        "[{\"playerID\": \"ada\", \"name\": \"Ada\", \"score\": 1, \"picture\": "
        "\"/etc/passwd\"}]",
    };
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        warnings_.clear();
        // Only the local player is left, even for the list whose first entry is good: one bad
        // entry drops the whole file, not just itself.
        EXPECT_EQ(idsOf(loadScores(text)), std::vector<std::string>{DesktopHost::kPlayerId});
        ASSERT_EQ(warnings_.lines().size(), 1u);
        EXPECT_THAT(warnings_.lines()[0], ::testing::HasSubstr(DesktopHost::kPlayersFile));
    }
}

TEST_F(DesktopHostPlayersTest, PicturesOfThePlayersBecomeTheirPhotos) {
    // 3 by 2 pixels of 4 bytes each make the 24 bytes. The uneven size lets the check below
    // recognise this picture and would show swapped sides.
    eng::Image* picture = eng::Image::createWithRawData(3, 2, std::vector<unsigned char>(24, 90));
    ASSERT_TRUE(picture->saveToFile((writable_ / "ada.png").string(), false));
    // Three cases in one file: a picture that exists, one that is named but missing, and none at
    // all. Only the missing one may warn, and its player is still listed.
    std::ofstream(writable_ / DesktopHost::kPlayersFile) << R"([
        {"playerID": "ada", "name": "Ada Lovelace", "score": 120, "picture": "ada.png"},
        {"playerID": "bob", "name": "Bob", "score": 90, "picture": "missing.png"},
        {"playerID": "cy", "name": "Cy", "score": 80}
    ])";
    context().requestPlayers(nullptr);
    runSeconds(0.3);

    // The main leaderboard holds no score of the local player here.
    const auto& players = context().getPlayers();
    ASSERT_EQ(players.size(), 3u);
    EXPECT_EQ(players[0]->getGameCenterID(), "ada");
    // The score carries the full "Ada Lovelace", while the player made from it shows only the
    // first name.
    EXPECT_EQ(players[0]->getName(), "Ada");
    ASSERT_NE(players[0]->getPlayerPhoto(), nullptr);
    EXPECT_EQ(players[0]->getPlayerPhoto()->getRect().size, eng::Size(3, 2));
    EXPECT_EQ(players[1]->getPlayerPhoto(), nullptr);
    EXPECT_EQ(players[2]->getPlayerPhoto(), nullptr);
    ASSERT_EQ(warnings_.lines().size(), 1u);
    EXPECT_THAT(warnings_.lines()[0], ::testing::HasSubstr("missing.png"));
}

TEST_F(DesktopHostTest, AchievementsAreKeptAndProgressNeverTakesAnUnlockBack) {
    services().authenticate(nullptr);
    runSeconds(1.0);
    services().setProgressAchievement("steps", 2, 5);
    services().unlockAchievement("first");
    // Progress of 1/5 comes after the unlock and must not replace it, so the file keeps "unlocked"
    // for this achievement.
    services().setProgressAchievement("first", 1, 5);
    EXPECT_EQ(fileText(DesktopHost::kAchievementsFile), "first\tunlocked\nsteps\t2/5\n");

    // Unlocked again, as a new launch reports it: the file is left as it is.
    const std::filesystem::path file = writable_ / DesktopHost::kAchievementsFile;
    // Sets the file's time to the clock's zero point as a marker. Any rewrite would stamp the
    // current time, so an unchanged marker proves that nothing was written, which comparing the
    // text could not.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type{});
    services().unlockAchievement("first");
    EXPECT_EQ(std::filesystem::last_write_time(file), std::filesystem::file_time_type{});
}

TEST_F(DesktopHostTest, FrequentProgressIsWrittenEveryFewSecondsAndWhenTheHostGoes) {
    services().authenticate(nullptr);
    runSeconds(1.0);
    services().setProgressAchievement("steps", 1, 50);
    EXPECT_EQ(fileText(DesktopHost::kAchievementsFile), "steps\t1/50\n") << "the first at once";
    services().setProgressAchievement("steps", 2, 50);
    services().setProgressAchievement("steps", 3, 50);
    EXPECT_EQ(fileText(DesktopHost::kAchievementsFile), "steps\t1/50\n") << "the next ones wait";
    // Once the whole interval has passed, the next progress call writes. It writes the newest
    // value, 4/50; the 2 and 3 held back before it do not reach the file.
    clock_.jump(DesktopHost::kAchievementsWriteSeconds);
    services().setProgressAchievement("steps", 4, 50);
    EXPECT_EQ(fileText(DesktopHost::kAchievementsFile), "steps\t4/50\n");
    services().setProgressAchievement("steps", 5, 50);
    useDesktopHost();  // the old host goes, as at the end of a launch
    EXPECT_EQ(fileText(DesktopHost::kAchievementsFile), "steps\t5/50\n") << "nothing lost";
}

TEST_F(DesktopHostTest, AMalformedLeaderboardFileLosesOnlyItsBadLines) {
    // One good line, then one without a tab, one with an empty board name and one whose score is
    // no number.
    std::ofstream(writable_ / DesktopHost::kLeaderboardsFile)
        << "board\t100\nno tab here\n\t7\nother\tmany\n";
    // The file appeared under a running host, so a new one is made to load it.
    useDesktopHost();
    services().authenticate(nullptr);
    runSeconds(1.0);
    // A new best makes the host write its whole table, which shows in the file the lines it kept
    // on loading.
    services().sendScore(50, "third");
    EXPECT_EQ(fileText(DesktopHost::kLeaderboardsFile), "board\t100\nthird\t50\n");
}

TEST_F(DesktopHostTest, AnalyticsAndNotificationsAreLinesOfTheLogWithoutTheKeys) {
    LL::FlurryManager* analytics = LL::FlurryManager::shared();
    analytics->setAppVersion("1.0");
    analytics->startSession("SECRETANALYTICSKEY42");
    // Passed as level, then boss, but logged as boss, then level: the parameters come out in order
    // of their names.
    analytics->logEvent("level_won", {{"level", "7"}, {"boss", "no"}});
    LL::SuperSonicManager::shared()->startSuperSonic("5EC2E7AD");

    LL::LocalNotificationsManager* notifications = LL::LocalNotificationsManager::shared();
    // "Day 1" is launched twice. Both launches are logged, but a name stands for one notification,
    // so the second takes the place of the first and the schedule ends with a single "Day 1".
    for (const char* name : {"Day 1", "Day 2", "Day 1"}) {
        LL::LocalNotification* notification = LL::LocalNotification::create();
        notification->setName(name);
        // The line break has to come out escaped as \n in the log, or this one entry would read as
        // two lines.
        notification->setNotificationText("Come back\nsoon");
        notification->setFireDate(LL::Date::createWithTimeIntervalSinceNow(60));
        notifications->launchLocalNotification(notification);
    }
    notifications->cancelLocalNotificationByName("Day 2");

    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "analytics version 1.0",
                              "analytics session start",
                              "analytics event level_won boss=no level=7",
                              "ads network started",
                              "notification \"Day 1\" in 60 s: Come back\\nsoon",
                              "notification \"Day 2\" in 60 s: Come back\\nsoon",
                              "notification \"Day 1\" in 60 s: Come back\\nsoon",
                              "notification \"Day 2\" cancelled",
                          }));
    EXPECT_EQ(desktop_->getScheduledNotifications(), std::vector<std::string>{"Day 1"});
}

TEST_F(DesktopHostTest, ARewardedVideoCountsDownAndRewardsAtItsEnd) {
    LL::SuperSonicManager* ads = LL::SuperSonicManager::shared();
    EXPECT_FALSE(ads->hasVideo()) << "not before the network starts";
    ads->startSuperSonic("5EC2E7AD");
    ASSERT_TRUE(ads->hasVideo());
    ads->watchVideo();
    runSeconds(0.25);
    // The number tells what became of the video: 0 it started, 1 it was watched to the end and
    // rewarded, 2 it was closed without a reward, 3 it failed.
    EXPECT_EQ(events(), std::vector<std::string>{"SuperSonicWatchVideoEvent 0"});
    std::optional<DesktopHost::Video> video = desktop_->getScreen().getVideo();
    ASSERT_TRUE(video);
    EXPECT_EQ(video->seconds, DesktopHost::kVideoSeconds);
    // The countdown starts with watchVideo itself, not with the report of the start, so the full
    // 0.25 s is gone.
    EXPECT_NEAR(video->secondsLeft, DesktopHost::kVideoSeconds - 0.25, 0.02);

    // With the 0.25 s already run, this stops 0.1 s before the video's end, and the next 0.2 s
    // carry it 0.1 s past.
    runSeconds(DesktopHost::kVideoSeconds - 0.35);
    EXPECT_EQ(events().size(), 1u) << "still counting down";
    runSeconds(0.2);
    EXPECT_EQ(events(), (std::vector<std::string>{"SuperSonicWatchVideoEvent 0",
                                                  "SuperSonicWatchVideoEvent 1"}));
    EXPECT_FALSE(desktop_->getScreen().getVideo());
    EXPECT_FALSE(desktop_->skipVideo()) << "nothing left to skip";
    // A close without a reward is reported a second late, so this run would bring out a cancel
    // sent in addition to the reward.
    runSeconds(3.0);
    EXPECT_EQ(events().size(), 2u);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"ads network started", "ads video shown",
                                                    "ads video watched to the end"}));
}

TEST_F(DesktopHostTest, ASkippedVideoClosesWithoutAReward) {
    LL::SuperSonicManager* ads = LL::SuperSonicManager::shared();
    ads->startSuperSonic("5EC2E7AD");
    ads->watchVideo();
    runSeconds(2.0);
    ASSERT_TRUE(desktop_->skipVideo());
    EXPECT_FALSE(desktop_->getScreen().getVideo());
    // Together with the 2 s before the skip, this goes past the moment at which the video would
    // have ended by itself.
    runSeconds(DesktopHost::kVideoSeconds);
    // The close without a reward is a cancel, a second later; the timer of the skipped video's
    // end pays nothing.
    EXPECT_EQ(events(), (std::vector<std::string>{"SuperSonicWatchVideoEvent 0",
                                                  "SuperSonicWatchVideoEvent 2"}));
    EXPECT_EQ(logLines().back(), "ads video skipped after 2.0 s");

    // The next video is a new one, rewarded at its own end.
    ads->watchVideo();
    runSeconds(DesktopHost::kVideoSeconds + 0.1);
    EXPECT_EQ(events(), (std::vector<std::string>{
                            "SuperSonicWatchVideoEvent 0", "SuperSonicWatchVideoEvent 2",
                            "SuperSonicWatchVideoEvent 0", "SuperSonicWatchVideoEvent 1"}));
}

TEST_F(DesktopHostTest, AVideoEndedBeforeItsStartWasReportedStillReportsItFirst) {
    LL::SuperSonicManager* ads = LL::SuperSonicManager::shared();
    ads->startSuperSonic("5EC2E7AD");
    ads->watchVideo();
    // No frame has run since watchVideo, so the start is still waiting to be reported when the
    // video ends. The 0 must still come before the 1.
    ASSERT_TRUE(desktop_->finishVideo());
    runSeconds(1.0);
    EXPECT_EQ(events(), (std::vector<std::string>{"SuperSonicWatchVideoEvent 0",
                                                  "SuperSonicWatchVideoEvent 1"}));
}

TEST_F(DesktopHostTest, AVideoBeforeTheNetworkStartedFails) {
    // startSuperSonic was not called, so nothing is shown on the screen. The failure comes both as
    // event 3 and as a notice with the reason.
    LL::SuperSonicManager::shared()->watchVideo();
    EXPECT_FALSE(desktop_->getScreen().getVideo());
    runSeconds(0.3);
    EXPECT_EQ(events(), std::vector<std::string>{"SuperSonicWatchVideoEvent 3"});
    EXPECT_EQ(
        desktop_->getScreen().getNotices(),
        std::vector<std::string>{"Rewarded video failed: the ad network has not started yet"});
}

TEST_F(DesktopHostTest, NotificationsAreNoticeLinesWhenScheduledAndWhenTheirTimeComes) {
    LL::LocalNotificationsManager* notifications = LL::LocalNotificationsManager::shared();
    auto schedule = [notifications](const char* name, const char* text, std::int64_t seconds) {
        LL::LocalNotification* notification = LL::LocalNotification::create();
        notification->setName(name);
        notification->setNotificationText(text);
        notification->setFireDate(LL::Date::createWithTimeIntervalSinceNow(seconds));
        notifications->launchLocalNotification(notification);
    };
    // The same text takes two forms: the notice turns the line break into a space, while the log
    // escapes it as \n.
    schedule("Energy", "Energy\nis full", 2);
    // 93,784 s is one day (86,400 s) and 7,384 s, of which 7,200 s are 2 hours. The 184 s left
    // over are dropped, giving "1 d 2 h".
    schedule("Day 1", "Come back", 93'784);
    schedule("Gone", "Never shown", 1);
    // Cancelling ends the schedule but leaves the notice that announced it on the screen.
    notifications->cancelLocalNotificationByName("Gone");
    EXPECT_EQ(desktop_->getScreen().getNotices(),
              (std::vector<std::string>{"Notification \"Energy\" in 2 s: Energy is full",
                                        "Notification \"Day 1\" in 1 d 2 h: Come back",
                                        "Notification \"Gone\" in 1 s: Never shown"}));

    runSeconds(2.1);
    EXPECT_EQ(desktop_->getScreen().getNotices().back(), "Notification: Energy is full");
    EXPECT_EQ(desktop_->getScheduledNotifications(), std::vector<std::string>{"Day 1"});
    EXPECT_EQ(logLines().back(), "notification \"Energy\" shown: Energy\\nis full");

    runSeconds(DesktopHost::Screen::kNoticeSeconds);
    EXPECT_TRUE(desktop_->getScreen().getNotices().empty()) << "each line stays a few seconds";
}

TEST_F(DesktopHostTest, TripsToTheBackgroundLeaveOnlyTheRemindersTimers) {
    LL::LocalNotificationsManager* notifications = LL::LocalNotificationsManager::shared();
    // Each trip cancels the three reminders and schedules them anew, as the game does.
    auto tripToTheBackground = [notifications] {
        const char* names[] = {"Day 1", "Day 2", "Day 3"};
        for (const char* name : names) {
            notifications->cancelLocalNotificationByName(name);
        }
        for (const char* name : names) {
            LL::LocalNotification* notification = LL::LocalNotification::create();
            notification->setName(name);
            notification->setNotificationText("Come back");
            notification->setFireDate(LL::Date::createWithTimeIntervalSinceNow(86'400));
            notifications->launchLocalNotification(notification);
        }
    };
    // Both ways of keeping time must clean up. The second round starts with the three reminders
    // left by the first, so its first trip cancels those.
    for (const bool realTime : {false, true}) {
        desktop_->setRealTime(realTime);
        for (int trip = 0; trip < 300; ++trip) {
            tripToTheBackground();
            frame();
        }
        // 300 trips schedule 900 reminders. Only three pending answers remain if each cancel drops
        // the timer along with the name; otherwise timers a day long would pile up with every
        // trip.
        EXPECT_EQ(desktop_->getPendingAnswerCount(), 3u) << "real time " << realTime;
        EXPECT_EQ(desktop_->getScheduledNotifications(),
                  (std::vector<std::string>{"Day 1", "Day 2", "Day 3"}));
    }
    notifications->cancelAllNotifications();
    EXPECT_EQ(desktop_->getPendingAnswerCount(), 0u);
}

TEST_F(DesktopHostTest, OnlyTheNewestNoticeLinesStay) {
    LL::CrossPromoManager* promotion = LL::CrossPromoManager::shared();
    // Six promotion calls in a row without a frame between them, so no line goes because its time
    // is up; only the limit can remove one.
    for (int i = 0; i < 3; ++i) {
        promotion->showOgury();
        promotion->show();
    }
    EXPECT_EQ(desktop_->getScreen().getNotices().size(), DesktopHost::Screen::kMostNotices);
}

TEST_F(DesktopHostTest, InRealTimeTheAnswersComeFromAHostThread) {
    desktop_->setRealTime(true);
    LL::SuperSonicManager* ads = LL::SuperSonicManager::shared();
    ads->startSuperSonic("5EC2E7AD");
    ads->watchVideo();
    // Frames go on as the window's do until the host has answered (or a generous bound).
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (events().size() < 2 && std::chrono::steady_clock::now() < giveUp) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(events(), (std::vector<std::string>{"SuperSonicWatchVideoEvent 0",
                                                  "SuperSonicWatchVideoEvent 1"}));
    EXPECT_FALSE(desktop_->getScreen().getVideo());
}

TEST_F(DesktopHostTest, InRealTimeAnswersOfEveryKindComeWhileTheMainThreadReadsTheHost) {
    // Answers of every kind fall due close together on the host thread while the main thread
    // runs frames and reads the host, as the window's overlay does, and skips the video.
    desktop_->setRealTime(true);
    const std::string slot = LL::GameCenterManagerAndroid::snapshotName;
    // The first line is the slot's version, 4, and the rest is the saved record, whose score of
    // 777 is checked at the end.
    writeFile(writable_ / "cloud" / (slot + ".slot"),
              "4\n{\"version\":1,\"score\":777,\"tutorial_state\":14}");
    std::vector<std::string> heard;
    // Not signed in yet: the saved games wait for the sign-in's answer.
    services().showSaves([&heard](bool chosen) { heard.push_back(chosen ? "chosen" : "none"); },
                         [&heard](bool ok) { heard.push_back(ok ? "done" : "failed"); });
    services().share("My score", nullptr);
    int dismissed = 0;
    LL::CrossPromoManager::shared()->show(
        [&dismissed](LL::CrossPromoManager*, bool) { ++dismissed; });
    LL::LocalNotification* notification = LL::LocalNotification::create();
    notification->setName("Now");
    notification->setNotificationText("Due at once");
    // Due zero seconds from now, so it comes up along with the other answers.
    notification->setFireDate(LL::Date::createWithTimeIntervalSinceNow(0));
    LL::LocalNotificationsManager::shared()->launchLocalNotification(notification);
    LL::SuperSonicManager* ads = LL::SuperSonicManager::shared();
    ads->startSuperSonic("5EC2E7AD");
    ads->watchVideo();

    bool skipped = false;
    const auto started = std::chrono::steady_clock::now();
    const auto giveUp = started + std::chrono::seconds(20);
    // Waits for two saved-games callbacks, one dismissed promotion and three events: the finished
    // share, the video's start and its close.
    while ((heard.size() < 2 || dismissed == 0 || events().size() < 3) &&
           std::chrono::steady_clock::now() < giveUp) {
        // The results of the reads below are thrown away; they are made only so that the main
        // thread is inside the host while its own thread delivers answers.
        frame();
        (void)desktop_->getScreen().getNotices();
        (void)desktop_->getScheduledNotifications();
        (void)desktop_->getPendingAnswerCount();
        (void)services().isAuthenticated();
        // Tried again on each pass until the host accepts it, then not repeated, so just one video
        // is skipped.
        if (!skipped &&
            std::chrono::steady_clock::now() - started > std::chrono::milliseconds(150)) {
            skipped = desktop_->skipVideo();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(skipped);
    EXPECT_TRUE(services().isAuthenticated());
    EXPECT_EQ(heard, (std::vector<std::string>{"chosen", "done"}));
    EXPECT_EQ(Bolo::GameContext::shared()->getBestScore(), 777);
    EXPECT_EQ(dismissed, 1);
    // The share and the video run on timers of their own, so the order in which their events
    // arrive is not fixed.
    EXPECT_THAT(events(), testing::UnorderedElementsAre("ShareControllerCompleted",
                                                        "SuperSonicWatchVideoEvent 0",
                                                        "SuperSonicWatchVideoEvent 2"));
    const std::vector<std::string> lines = logLines();
    // Searched for anywhere in the log, as its place among the other entries depends on how the
    // answers fell.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "notification \"Now\" shown: Due at once"),
              lines.end());
}

TEST_F(DesktopHostTest, SharingWritesALineAndCompletes) {
    services().share("My score", nullptr);
    EXPECT_EQ(logLines(), std::vector<std::string>{"share : My score"});
    runSeconds(0.35);
    EXPECT_EQ(events(), std::vector<std::string>{"ShareControllerCompleted"});
}

TEST_F(DesktopHostTest, ThePromotionClosesAgain) {
    int dismissed = 0;
    LL::CrossPromoManager::shared()->show(
        [&dismissed](LL::CrossPromoManager*, bool) { ++dismissed; });
    // Just over a second is enough for the promotion to close, and the count must be exactly one,
    // not merely more than none.
    runSeconds(1.05);
    EXPECT_EQ(dismissed, 1);
}

TEST_F(DesktopHostTest, TheSavedGamesScreenListsTheSlotAndLoadsItWhenChosen) {
    // Signs in at the host directly, so the first visit does not have to wait for a sign-in.
    desktop_->signInSilently();
    std::vector<std::string> heard;
    const auto visit = [this, &heard] {
        // The first callback tells whether a slot was chosen, the second how loading it went. With
        // nothing chosen the second is not called, which is why the first visit leaves "none"
        // alone.
        services().showSaves([&heard](bool chosen) { heard.push_back(chosen ? "chosen" : "none"); },
                             [&heard](bool ok) { heard.push_back(ok ? "done" : "failed"); });
        runSeconds(1.0);
    };
    visit();
    EXPECT_EQ(heard, std::vector<std::string>{"none"});
    EXPECT_EQ(logLines().back(), "saved games listed");

    const std::string slot = LL::GameCenterManagerAndroid::snapshotName;
    // Planted as a file, as if another device had saved it, so the host has to look in the
    // directory again on the second visit.
    writeFile(writable_ / "cloud" / (slot + ".slot"),
              "4\n{\"version\":1,\"score\":777,\"tutorial_state\":14}");
    heard.clear();
    visit();
    EXPECT_EQ(heard, (std::vector<std::string>{"chosen", "done"}));
    EXPECT_EQ(Bolo::GameContext::shared()->getBestScore(), 777);
    const std::vector<std::string> lines = logLines();
    // Each slot is logged with its version after an @, here the 4 from the file's first line. It
    // is not the last entry, since loading goes on after the listing.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "saved games listed " + slot + "@4"),
              lines.end());
    // Loading a slot also saves: the planted version 4 becomes 5.
    EXPECT_EQ(desktop_->getSavedGames().cloudVersion(slot), 5) << "the merged record stored";
}

TEST_F(DesktopHostTest, AnAnswerDueAfterTheHostIsGoneIsDropped) {
    services().authenticate(nullptr);
    // The old host goes before its half-second sign-in answer is due. The run that follows passes
    // that moment, and the answer must not reach the manager, which now works with the new host.
    useDesktopHost();
    runSeconds(1.0);
    EXPECT_FALSE(services().isAuthenticated());
}

}  // namespace
}  // namespace game_test
