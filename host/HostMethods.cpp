/*
 * Defines the constants that describe the static Java methods the game calls on its host, each
 * made of a class path, a method name and a JNI signature. Calling code picks a constant by name,
 * while all() hands out the same entries as one list. The strings have to match the Java
 * declarations exactly, because JNI finds a static method by name and signature and a mismatch
 * shows only at run time. A new method therefore needs a declaration in the header, a definition
 * here and a row in all().
 */
#include "host/HostMethods.h"

namespace LL {

// A JNI signature puts the parameter types in brackets and the return type after them. This one
// takes nothing and returns a java.lang.String; an object type is written as L, the class path
// with slashes, then a semicolon.
const HostMethod HostMethods::appVersion{kActivity, "appVersion", "()Ljava/lang/String;"};
const HostMethod HostMethods::buildVersion{kActivity, "buildVersion", "()Ljava/lang/String;"};
const HostMethod HostMethods::getInternetConnection{kActivity, "getInternetConnection", "()I"};
// Z is the JNI code for boolean, so the result is read as a boolean, unlike the int (I) of
// getInternetConnection.
const HostMethod HostMethods::isAuthenticated{kActivity, "isAuthenticated", "()Z"};
const HostMethod HostMethods::authenticate{kActivity, "authenticate", "()V"};
const HostMethod HostMethods::showLeaderboards{kActivity, "showLeaderboards", "()V"};
const HostMethod HostMethods::showAchievements{kActivity, "showAchievements", "()V"};
const HostMethod HostMethods::showSaves{kActivity, "showSaves", "()V"};
const HostMethod HostMethods::endSession{kActivity, "endSession", "()V"};
const HostMethod HostMethods::showOgury{kActivity, "showOgury", "()V"};
const HostMethod HostMethods::loadScores{kActivity, "loadScores", "(Ljava/lang/String;)V"};
const HostMethod HostMethods::unlockAchievement{kActivity, "unlockAchievement",
                                                "(Ljava/lang/String;)V"};
const HostMethod HostMethods::synchronize{kActivity, "synchronize", "(Ljava/lang/String;)V"};
const HostMethod HostMethods::loadPlayerImage{kActivity, "loadPlayerImage",
                                              "(Ljava/lang/String;)V"};
const HostMethod HostMethods::setAppVersion{kActivity, "setAppVersion", "(Ljava/lang/String;)V"};
const HostMethod HostMethods::startSession{kActivity, "startSession", "(Ljava/lang/String;)V"};
const HostMethod HostMethods::logEvent{kActivity, "logEvent", "(Ljava/lang/String;)V"};
// Has the same Java name as logEvent; only the signature, with its extra java.util.Map, selects
// this overload.
const HostMethod HostMethods::logEventWithParameters{kActivity, "logEvent",
                                                     "(Ljava/lang/String;Ljava/util/Map;)V"};
// J is a Java long, so the second argument has to be passed as a 64-bit value, not as an int.
const HostMethod HostMethods::submitScore{kActivity, "submitScore", "(Ljava/lang/String;J)V"};
// A string followed by two ints: parameter codes stand side by side without a separator.
const HostMethod HostMethods::setProgressAchievement{kActivity, "setProgressAchievement",
                                                     "(Ljava/lang/String;II)V"};
const HostMethod HostMethods::share{kActivity, "share", "(Ljava/lang/String;Ljava/lang/String;)V"};
// [B is a Java byte array, so the third argument travels as raw bytes, not as text.
const HostMethod HostMethods::saveToSnapshot{kActivity, "saveToSnapshot",
                                             "(Ljava/lang/String;Ljava/lang/String;[B)V"};
const HostMethod HostMethods::resolveConflict{kActivity, "resolveConflict",
                                              "(Ljava/lang/String;Ljava/lang/String;[B)V"};
const HostMethod HostMethods::setLogEnabled{kActivity, "setLogEnabled", "(Z)V"};
const HostMethod HostMethods::hasVideo{kAdSupersonic, "hasVideo", "()Z"};
const HostMethod HostMethods::hasOfferwall{kAdSupersonic, "hasOfferwall", "()Z"};
const HostMethod HostMethods::watchVideo{kAdSupersonic, "watchVideo", "()V"};
const HostMethod HostMethods::watchOfferwall{kAdSupersonic, "watchOfferwall", "()V"};
const HostMethod HostMethods::startSuperSonic{kAdSupersonic, "startSuperSonic",
                                              "(Ljava/lang/String;)V"};
const HostMethod HostMethods::isCrossPromoAvailable{kChartBoostHelper, "isCrossPromoAvailable",
                                                    "()Z"};
const HostMethod HostMethods::initCrossPromo{kChartBoostHelper, "initCrossPromo", "()V"};
const HostMethod HostMethods::cacheCrossPromo{kChartBoostHelper, "cacheCrossPromo", "()V"};
const HostMethod HostMethods::showCrossPromo{kChartBoostHelper, "showCrossPromo", "()V"};
// The int sits between the two strings, and arguments have to be passed in that order.
const HostMethod HostMethods::showLocalNotification{kLocalNotificationsManager,
                                                    "showLocalNotification",
                                                    "(Ljava/lang/String;ILjava/lang/String;)V"};
const HostMethod HostMethods::cancelLocalNotification{
    kLocalNotificationsManager, "cancelLocalNotification", "(Ljava/lang/String;)V"};
const HostMethod HostMethods::cancelAllLocalNotifications{kLocalNotificationsManager,
                                                          "cancelAllLocalNotifications", "()V"};

const std::vector<HostMethod>& HostMethods::all() {
    // Filled on the first call with copies of the constants above and kept until the program ends,
    // so the returned reference stays valid. The first call belongs after static initialisation,
    // when those constants are ready to be copied.
    static const std::vector<HostMethod> table{
        appVersion,
        buildVersion,
        getInternetConnection,
        isAuthenticated,
        authenticate,
        showLeaderboards,
        showAchievements,
        showSaves,
        endSession,
        showOgury,
        loadScores,
        unlockAchievement,
        synchronize,
        loadPlayerImage,
        setAppVersion,
        startSession,
        logEvent,
        logEventWithParameters,
        submitScore,
        setProgressAchievement,
        share,
        saveToSnapshot,
        resolveConflict,
        setLogEnabled,
        hasVideo,
        hasOfferwall,
        watchVideo,
        watchOfferwall,
        startSuperSonic,
        isCrossPromoAvailable,
        initCrossPromo,
        cacheCrossPromo,
        showCrossPromo,
        showLocalNotification,
        cancelLocalNotification,
        cancelAllLocalNotifications,
    };
    return table;
}

}  // namespace LL
