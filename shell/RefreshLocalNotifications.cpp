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

constexpr Reminder kReminders[] = {
    {"Day 1", "notification day 1", 86400},
    {"Day 2", "notification day 3", 259200},
    {"Day 3", "notification day 5", 432000},
};

constexpr const char* kReminderSound = "media/push_notification.wav";

}  // namespace

void RefreshLocalNotifications() {
    LL::LocalNotificationsManager* notifications = LL::LocalNotificationsManager::shared();
    for (const Reminder& reminder : kReminders) {
        notifications->cancelLocalNotificationByName(reminder.name);
    }
    LL::LanguageManager* texts = LL::LanguageManager::shared();
    for (const Reminder& reminder : kReminders) {
        LL::LocalNotification* notification = LL::LocalNotification::create();
        if (notification == nullptr) {
            continue;
        }
        notification->setBudgeNumber(1);
        notification->setNotificationText(texts->localizedString(reminder.textKey));
        notification->setName(reminder.name);
        notification->setSoundName(kReminderSound);
        notification->setFireDate(LL::Date::createWithTimeIntervalSinceNow(reminder.delaySeconds));
        notifications->launchLocalNotification(notification);
    }
}

}  // namespace Bolo
