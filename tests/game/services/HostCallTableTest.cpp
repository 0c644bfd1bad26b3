// Every call the platform classes make, checked against the host's own declarations: class
// path, method name, JNI signature and typed arguments, written out here letter by letter.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "../support/HostedServicesTest.h"
#include "foundation/Date.h"
#include "foundation/UtilitiesAndroid.h"
#include "host/HostMethods.h"
#include "services/CrossPromoManager.h"
#include "services/FlurryManager.h"
#include "services/GameCenterManager.h"
#include "services/LocalNotification.h"
#include "services/LocalNotificationsManager.h"
#include "services/SuperSonicManager.h"

namespace game_test {
namespace {

// These prefixes end in a dot, so that a method name, its JNI signature and, for a call, its
// arguments can follow directly.
const std::string kActivity = "com/quillory/bolo3/VindletActivity.";
const std::string kAds = "com/quillory/bolo3/ads/AdSupersonic.";
const std::string kPromo = "com/quillory/bolo3/ads/ChartBoostHelper.";
const std::string kNotifications =
    "com/quillory/LocalNotificationsManager/LocalNotificationsManager.";
// The first pair of brackets with Z is the JNI signature, no parameters and a boolean result; the
// second pair holds the arguments actually passed, here none.
const std::string kIsAuthenticated = kActivity + "isAuthenticated()Z()";

// One action on a platform class and the complete list of host calls it must cause, in order.
struct CallCase {
    // Also becomes part of the test's name, so it must stay unique once its blanks and punctuation
    // have turned into underscores.
    const char* what;
    // What the host answers to isAuthenticated during the case; it decides whether calls that need
    // a sign-in go through.
    bool signedIn;
    std::function<void()> act;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a failing case
// instead of the bytes of the struct.
void PrintTo(const CallCase& testCase, std::ostream* out) {
    *out << testCase.what;
}

LL::GameCenterManager& services() {
    return *LL::GameCenterManager::shared();
}

void launchNotification(const std::string& name, std::int64_t secondsFromNow) {
    LL::LocalNotification* notification = LL::LocalNotification::create();
    notification->setName(name);
    notification->setNotificationText("Come back!");
    // Neither the sound nor the badge number appears in the expected calls: only the text, the
    // seconds and the name reach the host.
    notification->setSoundName("ignored on this platform");
    notification->setBudgeNumber(1);
    // The manager turns this date back into seconds from now, passed as a Java int. A date in the
    // past stays negative, so -30 arrives as -30, while 5,000,000,000 is beyond the int range and
    // arrives as its largest value, 2147483647.
    notification->setFireDate(LL::Date::createWithTimeIntervalSinceNow(secondsFromNow));
    LL::LocalNotificationsManager::shared()->launchLocalNotification(notification);
}

// Expected strings read as class path, method, JNI signature, arguments. In
// submitScore(Ljava/lang/String;J)V("board", 250L) the signature takes a string and a long and
// returns nothing, and the L after 250 marks the long.
const std::vector<CallCase>& callCases() {
    // Actions that need the player signed in expect isAuthenticated first and their own call
    // second; the others, achievement progress and sharing among them, expect their own call
    // alone. An empty list, as for the video request, means that the host must not be called at
    // all.
    static const std::vector<CallCase> cases{
        {"network state",
         true,
         [] { LL::UtilitiesAndroid().isInternetAvailable(); },
         {kActivity + "getInternetConnection()I()"}},
        {"signed in?", true, [] { services().isAuthenticated(); }, {kIsAuthenticated}},
        {"sign-in",
         false,
         [] { services().authenticate(nullptr); },
         {kIsAuthenticated, kActivity + "authenticate()V()"}},
        {"score",
         true,
         [] { services().sendScore(250, "board"); },
         {kIsAuthenticated, kActivity + "submitScore(Ljava/lang/String;J)V(\"board\", 250L)"}},
        {"achievement",
         true,
         [] { services().unlockAchievement("first"); },
         {kIsAuthenticated, kActivity + "unlockAchievement(Ljava/lang/String;)V(\"first\")"}},
        {"achievement progress",
         true,
         [] { services().setProgressAchievement("steps", 3, 10); },
         {kActivity + "setProgressAchievement(Ljava/lang/String;II)V(\"steps\", 3, 10)"}},
        {"leaderboard scores",
         true,
         [] { services().loadScores("board", nullptr); },
         {kIsAuthenticated, kActivity + "loadScores(Ljava/lang/String;)V(\"board\")"}},
        {"leaderboards",
         true,
         [] { services().showLeaderboards(); },
         {kIsAuthenticated, kActivity + "showLeaderboards()V()"}},
        {"achievements",
         true,
         [] { services().showAchievements(); },
         {kIsAuthenticated, kActivity + "showAchievements()V()"}},
        {"saved games",
         true,
         [] { services().showSaves(nullptr, nullptr); },
         {kIsAuthenticated, kActivity + "showSaves()V()"}},
        {"share without a picture",
         true,
         [] { services().share("I scored!", nullptr); },
         {kActivity + "share(Ljava/lang/String;Ljava/lang/String;)V(\"I scored!\", \"\")"}},
        {"ad network start",
         true,
         [] { LL::SuperSonicManager::shared()->startSuperSonic("A1B2C3D4"); },
         {kAds + "startSuperSonic(Ljava/lang/String;)V(\"A1B2C3D4\")"}},
        {"video there?",
         true,
         [] { LL::SuperSonicManager::shared()->hasVideo(); },
         {kAds + "hasVideo()Z()"}},
        {"offerwall there?",
         true,
         [] { LL::SuperSonicManager::shared()->hasOfferwall(); },
         {kAds + "hasOfferwall()Z()"}},
        {"video",
         true,
         [] { LL::SuperSonicManager::shared()->watchVideo(); },
         {kAds + "watchVideo()V()"}},
        {"offerwall",
         true,
         [] { LL::SuperSonicManager::shared()->watchOfferwall(); },
         {kAds + "watchOfferwall()V()"}},
        {"video request", true, [] { LL::SuperSonicManager::shared()->requestVideo(); }, {}},
        {"analytics version",
         true,
         [] { LL::FlurryManager::shared()->setAppVersion("1.0"); },
         {kActivity + "setAppVersion(Ljava/lang/String;)V(\"1.0\")"}},
        {"analytics session",
         true,
         [] {
             // Both calls share one case, so their order is checked too: the start must reach the
             // host before the end.
             LL::FlurryManager::shared()->startSession("KEY");
             LL::FlurryManager::shared()->endSession();
         },
         {kActivity + "startSession(Ljava/lang/String;)V(\"KEY\")", kActivity + "endSession()V()"}},
        {"event",
         true,
         [] { LL::FlurryManager::shared()->logEvent("level_won"); },
         {kActivity + "logEvent(Ljava/lang/String;)V(\"level_won\")"}},
        {"event without parameters",
         true,
         [] { LL::FlurryManager::shared()->logEvent("level_won", {}); },
         {kActivity + "logEvent(Ljava/lang/String;)V(\"level_won\")"}},
        {"event with parameters in key order",
         true,
         [] {
             // The parameters are given with b before a, but the expected text has a first: they
             // reach the host in key order, whatever order the caller wrote them in. Empty
             // parameters, as in the case before, fall back to the logEvent overload without a
             // map.
             LL::FlurryManager::shared()->logEvent("level_won", {{"b", "2"}, {"a", "1"}});
         },
         {kActivity + "logEvent(Ljava/lang/String;Ljava/util/Map;)V(\"level_won\", {\"a\": "
                      "\"1\", \"b\": \"2\"})"}},
        {"analytics debug log",
         true,
         [] { LL::FlurryManager::shared()->setDebugLogEnable(true); },
         {kActivity + "setLogEnabled(Z)V(true)"}},
        {"cross-promotion",
         true,
         [] {
             LL::CrossPromoManager* promo = LL::CrossPromoManager::shared();
             // Each of these steps is passed straight to the host. The availability answer does
             // not hold back show, so five actions expect five calls.
             promo->init();
             promo->cache();
             promo->isAvailable();
             promo->show();
             // The callback stays on this side: the host sees the same call without arguments as
             // for the plain show.
             promo->show([](LL::CrossPromoManager*, bool) {});
         },
         {kPromo + "initCrossPromo()V()", kPromo + "cacheCrossPromo()V()",
          kPromo + "isCrossPromoAvailable()Z()", kPromo + "showCrossPromo()V()",
          kPromo + "showCrossPromo()V()"}},
        {"interstitial",
         true,
         [] { LL::CrossPromoManager::shared()->showOgury(); },
         {kActivity + "showOgury()V()"}},
        {"notification",
         true,
         [] { launchNotification("Day 1", 86400); },
         {kNotifications + "showLocalNotification(Ljava/lang/String;ILjava/lang/String;)V("
                           "\"Come back!\", 86400, \"Day 1\")"}},
        {"notification in the past",
         true,
         [] { launchNotification("late", -30); },
         {kNotifications + "showLocalNotification(Ljava/lang/String;ILjava/lang/String;)V("
                           "\"Come back!\", -30, \"late\")"}},
        {"notification beyond the host's range",
         true,
         [] { launchNotification("far", 5'000'000'000); },
         {kNotifications + "showLocalNotification(Ljava/lang/String;ILjava/lang/String;)V("
                           "\"Come back!\", 2147483647, \"far\")"}},
        {"notification cancels",
         true,
         [] {
             // Four actions but only two expected calls, for the two cancels.
             LL::LocalNotificationsManager* notifications = LL::LocalNotificationsManager::shared();
             notifications->cancelLocalNotificationByName("Day 2");
             notifications->cancelAllNotifications();
             // This and the badge reset must leave the host alone; a call from either would show
             // up as an extra entry and fail the case.
             notifications->registerUserNotifications();
             notifications->resetBadgeCount();
         },
         {kNotifications + "cancelLocalNotification(Ljava/lang/String;)V(\"Day 2\")",
          kNotifications + "cancelAllLocalNotifications()V()"}},
    };
    return cases;
}

// Adds only the parameter to the hosted fixture, so each row of the table runs as a test with a
// set-up of its own.
class HostCallTableTest : public HostedServicesTest,
                          public ::testing::WithParamInterface<CallCase> {};

TEST_P(HostCallTableTest, CallsTheHostExactlyAsItDeclaresItsMethods) {
    // A host that lacks a method changes what the platform classes do, as when a synchronisation
    // ends early, so all methods are offered before the action runs.
    host_.offerEveryMethod();
    setSignedIn(GetParam().signedIn);
    GetParam().act();
    std::vector<std::string> called;
    // Reads every recorded call, not just the one of interest, so a missing, additional or
    // reordered call fails the comparison as surely as a wrong argument.
    for (const LL::TestHost::Call& call : host_.calls()) {
        called.push_back(LL::TestHost::describe(call));
    }
    EXPECT_EQ(called, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(EveryPlatformCall, HostCallTableTest, ::testing::ValuesIn(callCases()),
                         [](const ::testing::TestParamInfo<CallCase>& param) {
                             std::string name;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "signed in?" becomes "signed_in_". Two labels that differ
                             // only in punctuation would collide.
                             for (const char c : std::string(param.param.what)) {
                                 // The cast matters where char is signed: isalnum is undefined for
                                 // negative values other than EOF.
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// Compares the declarations alone, without calling anything, so it needs no host fixture. It also
// covers methods that no case above reaches, such as saveToSnapshot, resolveConflict and
// loadPlayerImage.
TEST(HostMethodsTest, TheTableHoldsEveryMethodTheHostDeclares) {
    // Signatures only, without arguments. The order counts as well, so a method added to the table
    // has to be added here in the same place. The two logEvent overloads differ in their signature
    // alone, and [B stands for a byte array.
    const std::vector<std::string> declared{
        kActivity + "appVersion()Ljava/lang/String;",
        kActivity + "buildVersion()Ljava/lang/String;",
        kActivity + "getInternetConnection()I",
        kActivity + "isAuthenticated()Z",
        kActivity + "authenticate()V",
        kActivity + "showLeaderboards()V",
        kActivity + "showAchievements()V",
        kActivity + "showSaves()V",
        kActivity + "endSession()V",
        kActivity + "showOgury()V",
        kActivity + "loadScores(Ljava/lang/String;)V",
        kActivity + "unlockAchievement(Ljava/lang/String;)V",
        kActivity + "synchronize(Ljava/lang/String;)V",
        kActivity + "loadPlayerImage(Ljava/lang/String;)V",
        kActivity + "setAppVersion(Ljava/lang/String;)V",
        kActivity + "startSession(Ljava/lang/String;)V",
        kActivity + "logEvent(Ljava/lang/String;)V",
        kActivity + "logEvent(Ljava/lang/String;Ljava/util/Map;)V",
        kActivity + "submitScore(Ljava/lang/String;J)V",
        kActivity + "setProgressAchievement(Ljava/lang/String;II)V",
        kActivity + "share(Ljava/lang/String;Ljava/lang/String;)V",
        kActivity + "saveToSnapshot(Ljava/lang/String;Ljava/lang/String;[B)V",
        kActivity + "resolveConflict(Ljava/lang/String;Ljava/lang/String;[B)V",
        kActivity + "setLogEnabled(Z)V",
        kAds + "hasVideo()Z",
        kAds + "hasOfferwall()Z",
        kAds + "watchVideo()V",
        kAds + "watchOfferwall()V",
        kAds + "startSuperSonic(Ljava/lang/String;)V",
        kPromo + "isCrossPromoAvailable()Z",
        kPromo + "initCrossPromo()V",
        kPromo + "cacheCrossPromo()V",
        kPromo + "showCrossPromo()V",
        kNotifications + "showLocalNotification(Ljava/lang/String;ILjava/lang/String;)V",
        kNotifications + "cancelLocalNotification(Ljava/lang/String;)V",
        kNotifications + "cancelAllLocalNotifications()V",
    };
    std::vector<std::string> table;
    for (const LL::HostMethod& method : LL::HostMethods::all()) {
        // Joined in the same form as the strings above, so a mistake in any of the three parts
        // shows up as a difference in one entry.
        table.push_back(method.classPath + "." + method.name + method.signature);
    }
    EXPECT_EQ(table, declared);
}

}  // namespace
}  // namespace game_test
