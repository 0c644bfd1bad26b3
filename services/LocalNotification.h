#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

namespace LL {

class Date;

// A reminder for the device to show at its fire date, found again by its name.
class LocalNotification : public eng::Ref {
public:
    static LocalNotification* create();

    LocalNotification();
    ~LocalNotification() override;
    bool init() { return true; }

    virtual Date* getFireDate() const;
    // Retains the new date and releases the old one.
    virtual void setFireDate(Date* date);
    virtual const std::string& getNotificationText() const;
    virtual void setNotificationText(std::string text);
    virtual const std::string& getSoundName() const;
    virtual void setSoundName(std::string name);
    virtual int getBudgeNumber() const;
    virtual void setBudgeNumber(int number);
    virtual const eng::Value& getUserData() const;
    virtual void setUserData(eng::Value data);
    virtual const std::string& getName() const;
    virtual void setName(std::string name);

private:
    eng::RefPtr<Date> fireDate_;
    std::string notificationText_;
    std::string soundName_;
    int budgeNumber_ = 0;
    eng::Value userData_;
    std::string name_;
};

}  // namespace LL
