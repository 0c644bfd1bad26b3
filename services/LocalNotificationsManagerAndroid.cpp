/*
 * Turns notification requests into host calls and keeps no state of its own. Launching and
 * cancelling are tied together only by the notification's name, which goes to the host in both.
 */
#include "services/LocalNotificationsManagerAndroid.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/base/Log.h"
#include "foundation/Date.h"
#include "host/Host.h"
#include "host/HostMethods.h"
#include "services/LocalNotification.h"

namespace LL {

namespace {

// The host takes the seconds as a 32-bit int; dates further away than that fire at its end.
std::int32_t toHostSeconds(std::int64_t seconds) {
    // The clamp comes before the cast: 3,000,000,000 seconds becomes 2,147,483,647 instead of
    // wrapping to a negative number.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void LocalNotificationsManagerAndroid::launchLocalNotification(LocalNotification* notification) {
    if (notification == nullptr || notification->getFireDate() == nullptr) {
        // Either null brings control here, so the notification is tested again before its name is
        // read.
        eng::logWarning("notification \"%s\" has no fire date and is not scheduled",
                        notification != nullptr ? notification->getName().c_str() : "");
        return;
    }
    Host::call(HostMethods::showLocalNotification,
               {notification->getNotificationText(),
                toHostSeconds(notification->getFireDate()->timeIntervalSinceNow()),
                notification->getName()});
}

void LocalNotificationsManagerAndroid::cancelLocalNotificationByName(const std::string& name) {
    Host::call(HostMethods::cancelLocalNotification, {name});
}

void LocalNotificationsManagerAndroid::cancelAllNotifications() {
    Host::call(HostMethods::cancelAllLocalNotifications);
}

// Nothing is asked of the host, and `notificationsIsRegistered()` answers false whether or not
// this was called.
void LocalNotificationsManagerAndroid::registerUserNotifications() {}

bool LocalNotificationsManagerAndroid::notificationsIsRegistered() {
    return false;
}

void LocalNotificationsManagerAndroid::resetBadgeCount() {}

}  // namespace LL
