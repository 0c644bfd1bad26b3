/*
 * Plain storage for one reminder: the setters keep the values, and the Android notifications
 * manager later reads the text, fire date and name from it. Nothing is checked or scheduled here,
 * so the fields must be set before the launch.
 */
#include "services/LocalNotification.h"

#include <utility>

#include "foundation/Date.h"

namespace LL {

LocalNotification* LocalNotification::create() {
    return eng::createObject<LocalNotification>();
}

LocalNotification::LocalNotification() = default;
LocalNotification::~LocalNotification() = default;

// Null until a date is set. The pointer is borrowed from `fireDate_`, so a later `setFireDate` may
// end the date's life.
Date* LocalNotification::getFireDate() const {
    return fireDate_.get();
}

void LocalNotification::setFireDate(Date* date) {
    fireDate_ = date;
}

const std::string& LocalNotification::getNotificationText() const {
    return notificationText_;
}

void LocalNotification::setNotificationText(std::string text) {
    notificationText_ = std::move(text);
}

const std::string& LocalNotification::getSoundName() const {
    return soundName_;
}

void LocalNotification::setSoundName(std::string name) {
    soundName_ = std::move(name);
}

int LocalNotification::getBudgeNumber() const {
    return budgeNumber_;
}

void LocalNotification::setBudgeNumber(int number) {
    budgeNumber_ = number;
}

const eng::Value& LocalNotification::getUserData() const {
    return userData_;
}

void LocalNotification::setUserData(eng::Value data) {
    userData_ = std::move(data);
}

const std::string& LocalNotification::getName() const {
    return name_;
}

void LocalNotification::setName(std::string name) {
    name_ = std::move(name);
}

}  // namespace LL
