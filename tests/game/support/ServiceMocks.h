/*
 * Provides gmock versions of four service managers, so that calls the game makes on a shared
 * manager can be expected, counted and answered by a test. The base fixture wraps them in
 * NiceMock, which lets calls without an expectation pass silently with gmock's default results. A
 * plain struct alongside them holds the details of a launched notification after the notification
 * itself is gone.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/base/Value.h"
#include "services/FacebookFriend.h"
#include "services/FlurryManager.h"
#include "services/GameCenterManager.h"
#include "services/LocalNotification.h"
#include "services/LocalNotificationsManager.h"
#include "services/ParseManager.h"

namespace game_test {

class MockGameCenterManager : public LL::GameCenterManager {
public:
    // Without a scripted action a mocked call drops its callback. Code waiting for a sign-in,
    // scores, a player image or saves hears nothing until the test's action invokes the callback.
    MOCK_METHOD(void, authenticate, (AuthenticateCallback), (override));
    MOCK_METHOD(bool, isAuthenticated, (), (override));
    MOCK_METHOD(void, sendScore, (long long, const std::string&), (override));
    MOCK_METHOD(void, submitAchievement, (const std::string&, double, bool), (override));
    MOCK_METHOD(void, setProgressAchievement, (const std::string&, int, int), (override));
    MOCK_METHOD(void, resetAchievements, (), (override));
    MOCK_METHOD(void, loadScores, (const std::string&, LoadScoresCallback), (override));
    MOCK_METHOD(void, loadPlayerImage, (const std::string&, eng::Size, LoadPlayerImageCallback),
                (override));
    MOCK_METHOD(void, showLeaderboards, (), (override));
    MOCK_METHOD(void, share, (const std::string&, eng::Image*), (override));
    MOCK_METHOD(void, rateIt, (const std::string&), (override));
    MOCK_METHOD(void, showAchievements, (), (override));
    MOCK_METHOD(void, unlockAchievement, (const std::string&), (override));
    MOCK_METHOD(void, showSaves, (SavesCallback, SavesCallback), (override));
    MOCK_METHOD(void, synchronize, (), (override));

    // Writes the inherited player record directly instead of going through a mocked call, so it
    // needs no expectation and leaves no trace in one.
    void setLocalPlayerId(const std::string& id) { localPlayer_.playerID = id; }
};

class MockFlurryManager : public LL::FlurryManager {
public:
    MOCK_METHOD(void, setAppVersion, (const std::string&), (override));
    MOCK_METHOD(void, startSession, (const std::string&), (override));
    MOCK_METHOD(void, endSession, (), (override));
    MOCK_METHOD(void, logEvent, (const std::string&), (override));
    // The extra parentheses keep the comma inside the map type from splitting the macro's
    // arguments. An expectation picks between the two overloads by its number of arguments: one
    // for the name alone, two for a name with parameters.
    MOCK_METHOD(void, logEvent, (const std::string&, (const std::map<std::string, std::string>&)),
                (override));
    MOCK_METHOD(void, setDebugLogEnable, (bool), (override));
};

// What a launched notification carried; the notification itself is autoreleased.
struct LaunchedNotification {
    // Held by value, so the record stays valid after the autorelease pool is drained.
    std::string name;
    std::string text;
    std::string sound;
    int badge = 0;
    std::int64_t secondsFromNow = 0;
};

class MockLocalNotificationsManager : public LL::LocalNotificationsManager {
public:
    // The argument is a borrowed pointer to an autoreleased object. An action should copy the
    // fields it needs during the call, not keep the pointer for later checks.
    MOCK_METHOD(void, launchLocalNotification, (LL::LocalNotification*), (override));
    MOCK_METHOD(void, cancelLocalNotificationByName, (const std::string&), (override));
    MOCK_METHOD(void, cancelAllNotifications, (), (override));
    MOCK_METHOD(void, registerUserNotifications, (), (override));
    // Answers false unless scripted, so the game sees notifications as not registered.
    MOCK_METHOD(bool, notificationsIsRegistered, (), (override));
    MOCK_METHOD(void, resetBadgeCount, (), (override));
};

class MockParseManager : public LL::ParseManager {
public:
    MOCK_METHOD(void, initParse, (const char*, const char*), (override));
    MOCK_METHOD(void, initFacebook, (), (override));
    MOCK_METHOD(void, facebookLogin, (), (override));
    MOCK_METHOD(void, facebookLogout, (), (override));
    // The default is false here and in parseHasUser, so a test starts with no user logged in and
    // has to script the logged-in case.
    MOCK_METHOD(bool, isUserLoggedIn, (), (override));
    MOCK_METHOD(void, sendScoreAndRankToParse, (unsigned, unsigned, unsigned), (override));
    MOCK_METHOD(void, sendCardsToParse, (const eng::Value&), (override));
    MOCK_METHOD(void, updateAllScores, (), (override));
    MOCK_METHOD(void, updateSelfScore, (unsigned), (override));
    MOCK_METHOD(void, sortFriendsArray, (), (override));
    // By default this returns an empty list, while getSelfData returns null. Tests of code that
    // reads the player's own entry must supply an object and keep it alive for as long as the game
    // uses it.
    MOCK_METHOD(std::vector<LL::FacebookFriend*>, getFriendsData, (), (override));
    MOCK_METHOD(LL::FacebookFriend*, getSelfData, (), (override));
    MOCK_METHOD(void, getGameProgressWithParse, (), (override));
    MOCK_METHOD(void, getFriendPositionOnMap, (const char*), (override));
    MOCK_METHOD(void, removeGameProgress, (), (override));
    MOCK_METHOD(bool, parseHasUser, (), (override));
};

}  // namespace game_test
