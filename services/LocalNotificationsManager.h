#pragma once

#include <memory>
#include <string>

namespace LL {

class LocalNotification;

// The device's local notifications: reminders scheduled by name, cancelled by name.
class LocalNotificationsManager {
public:
    static LocalNotificationsManager* shared();
    static void destroy();
    // Replaces the shared instance, which is then owned here; null leaves the next
    // `shared()` to create the platform class.
    static void setShared(std::unique_ptr<LocalNotificationsManager> manager);

    LocalNotificationsManager() = default;
    LocalNotificationsManager(const LocalNotificationsManager&) = delete;
    LocalNotificationsManager& operator=(const LocalNotificationsManager&) = delete;
    virtual ~LocalNotificationsManager();

    virtual void launchLocalNotification(LocalNotification* notification) = 0;
    virtual void cancelLocalNotificationByName(const std::string& name) = 0;
    virtual void cancelAllNotifications() = 0;
    virtual void registerUserNotifications() = 0;
    virtual bool notificationsIsRegistered() = 0;
    virtual void resetBadgeCount() = 0;
};

}  // namespace LL
