/*
 * Builds custom-event listeners, whose listener id doubles as the event name.
 */
#include "engine/events/EventListenerCustom.h"

#include <utility>

namespace eng {

// The id stays empty until `init` sets it, so `checkAvailable` is false until then.
EventListenerCustom::EventListenerCustom() : EventListener(Type::CUSTOM, std::string()) {}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback) {
    return createObject<EventListenerCustom>(eventName, std::move(callback));
}

bool EventListenerCustom::init(const std::string& eventName, Callback callback) {
    setListenerId(eventName);
    callback_ = std::move(callback);
    return true;
}

}  // namespace eng
