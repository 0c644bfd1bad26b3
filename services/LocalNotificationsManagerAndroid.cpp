#include "services/LocalNotificationsManagerAndroid.h"

namespace LL {

void LocalNotificationsManagerAndroid::launchLocalNotification(
    LocalNotification* /*notification*/) {}

void LocalNotificationsManagerAndroid::cancelLocalNotificationByName(const std::string& /*name*/) {}

void LocalNotificationsManagerAndroid::cancelAllNotifications() {}

void LocalNotificationsManagerAndroid::registerUserNotifications() {}

bool LocalNotificationsManagerAndroid::notificationsIsRegistered() {
    return false;
}

void LocalNotificationsManagerAndroid::resetBadgeCount() {}

}  // namespace LL
