#pragma once

#include "engine/events/Event.h"

#include <string>
#include <utility>

namespace eng {

// An event known by its name. Games derive their own events from it to carry typed data; the
// listeners of that name downcast.
class EventCustom : public Event {
public:
    EventCustom() : Event(Type::CUSTOM) {}
    explicit EventCustom(std::string eventName)
        : Event(Type::CUSTOM), eventName_(std::move(eventName)) {}

    static EventCustom* create(const std::string& eventName);
    bool init(const std::string& eventName);

    const std::string& getEventName() const { return eventName_; }

    // Not owned.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

private:
    std::string eventName_;
    void* userData_ = nullptr;
};

}  // namespace eng
