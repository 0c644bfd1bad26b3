#pragma once

#include "services/LocalNotificationsManager.h"

namespace LL {

// Notifications on the phone, through the host's notifications class. Only the text, the
// seconds until the fire date and the name reach the host; the sound, badge and user data
// do not.
class LocalNotificationsManagerAndroid : public LocalNotificationsManager {
public:
    // A notification without a fire date cannot be scheduled and is dropped with a warning.
    void launchLocalNotification(LocalNotification* notification) override;
    void cancelLocalNotificationByName(const std::string& name) override;
    void cancelAllNotifications() override;
    void registerUserNotifications() override;
    bool notificationsIsRegistered() override;
    void resetBadgeCount() override;
};

}  // namespace LL
