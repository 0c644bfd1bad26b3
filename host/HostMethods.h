#pragma once

#include <vector>

#include "host/Host.h"

namespace LL {

// Every static method of the host that the game calls, as the host declares it. The platform
// classes name their host calls only through this table, so a class path, name or signature is
// written once.
struct HostMethods {
    static constexpr const char* kActivity = "com/quillory/bolo3/VindletActivity";
    static constexpr const char* kAdSupersonic = "com/quillory/bolo3/ads/AdSupersonic";
    static constexpr const char* kChartBoostHelper = "com/quillory/bolo3/ads/ChartBoostHelper";
    static constexpr const char* kLocalNotificationsManager =
        "com/quillory/LocalNotificationsManager/LocalNotificationsManager";

    // The activity: versions, network, game services, analytics, interstitial.
    static const HostMethod appVersion;
    static const HostMethod buildVersion;
    static const HostMethod getInternetConnection;
    static const HostMethod isAuthenticated;
    static const HostMethod authenticate;
    static const HostMethod showLeaderboards;
    static const HostMethod showAchievements;
    static const HostMethod showSaves;
    static const HostMethod endSession;
    static const HostMethod showOgury;
    static const HostMethod loadScores;
    static const HostMethod unlockAchievement;
    static const HostMethod synchronize;
    static const HostMethod loadPlayerImage;
    static const HostMethod setAppVersion;
    static const HostMethod startSession;
    static const HostMethod logEvent;
    // "logEvent" with a parameter map.
    static const HostMethod logEventWithParameters;
    static const HostMethod submitScore;
    static const HostMethod setProgressAchievement;
    static const HostMethod share;
    static const HostMethod saveToSnapshot;
    static const HostMethod resolveConflict;
    static const HostMethod setLogEnabled;

    // The rewarded-video and offerwall network.
    static const HostMethod hasVideo;
    static const HostMethod hasOfferwall;
    static const HostMethod watchVideo;
    static const HostMethod watchOfferwall;
    static const HostMethod startSuperSonic;

    // Cross-promotion.
    static const HostMethod isCrossPromoAvailable;
    static const HostMethod initCrossPromo;
    static const HostMethod cacheCrossPromo;
    static const HostMethod showCrossPromo;

    // Local notifications.
    static const HostMethod showLocalNotification;
    static const HostMethod cancelLocalNotification;
    static const HostMethod cancelAllLocalNotifications;

    // The whole table, in the order above.
    static const std::vector<HostMethod>& all();
};

}  // namespace LL
