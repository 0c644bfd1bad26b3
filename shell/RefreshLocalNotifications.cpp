/*
 * Keeps a fixed set of reminders pending, counted from the moment of the call. The texts are
 * looked up on each call, so they follow the language the manager gives at that time.
 */
#include "shell/RefreshLocalNotifications.h"

#include <cstdint>

#include "foundation/Date.h"
#include "foundation/LanguageManager.h"
#include "services/LocalNotification.h"
#include "services/LocalNotificationsManager.h"

namespace Bolo {

namespace {

struct Reminder {
    // The name is the slot; the text key says on which day it fires.
    const char* name;
    const char* textKey;
    std::int64_t delaySeconds;
};

// Delays are whole days in seconds: 259200 / 86400 = 3, so the slot named "Day 2" fires on the
// third day.
constexpr Reminder kReminders[] = {
    {"Day 1", "notification day 1", 86400},
    {"Day 2", "notification day 3", 259200},
    {"Day 3", "notification day 5", 432000},
};

constexpr const char* kReminderSound = "media/push_notification.wav";

}  // namespace

void RefreshLocalNotifications() {
    LL::LocalNotificationsManager* notifications = LL::LocalNotificationsManager::shared();
    // Every slot is cleared before any is filled, because launchNamedNotification() does not
    // cancel a pending notification of the same name.
    for (const Reminder& reminder : kReminders) {
        notifications->cancelLocalNotificationByName(reminder.name);
    }
    LL::LanguageManager* texts = LL::LanguageManager::shared();
    for (const Reminder& reminder : kReminders) {
        launchNamedNotification(reminder.name, texts->localizedString(reminder.textKey),
                                reminder.delaySeconds);
    }
}

void launchNamedNotification(const std::string& name, const std::string& text,
                             std::int64_t delaySeconds) {
    LL::LocalNotification* notification = LL::LocalNotification::create();
    // A notification that cannot be made is skipped, and the caller's loop goes on with the next.
    if (notification == nullptr) {
        return;
    }
    notification->setBudgeNumber(1);
    notification->setNotificationText(text);
    notification->setName(name);
    notification->setSoundName(kReminderSound);
    notification->setFireDate(LL::Date::createWithTimeIntervalSinceNow(delaySeconds));
    LL::LocalNotificationsManager::shared()->launchLocalNotification(notification);
}

}  // namespace Bolo
