#pragma once

#include "engine/events/EventCustom.h"
#include "engine/events/EventListener.h"

#include <functional>
#include <string>

namespace eng {

// Receives the custom events of one name, in the order the listeners were registered.
class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static EventListenerCustom* create(const std::string& eventName, Callback callback);
    bool init(const std::string& eventName, Callback callback);

    const std::string& getEventName() const { return getListenerId(); }
    bool checkAvailable() const override { return !getListenerId().empty(); }

private:
    friend class EventDispatcher;

    EventListenerCustom();
    template <class T, class... Args>
    friend T* createObject(Args&&... args);

    Callback callback_;
};

}  // namespace eng
