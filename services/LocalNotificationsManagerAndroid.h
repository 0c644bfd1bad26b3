#pragma once

#include "services/LocalNotificationsManager.h"

namespace LL {

// Notifications on the phone. Until the host bridge stands behind it, it answers as with a
// host that lacks the notification methods: nothing is scheduled or cancelled.
class LocalNotificationsManagerAndroid : public LocalNotificationsManager {
public:
    void launchLocalNotification(LocalNotification* notification) override;
    void cancelLocalNotificationByName(const std::string& name) override;
    void cancelAllNotifications() override;
    void registerUserNotifications() override;
    bool notificationsIsRegistered() override;
    void resetBadgeCount() override;
};

}  // namespace LL
