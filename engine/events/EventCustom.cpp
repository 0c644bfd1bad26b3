/*
 * Creates custom events by name through createObject; init stores the name and always returns
 * true.
 */
#include "engine/events/EventCustom.h"

namespace eng {

EventCustom* EventCustom::create(const std::string& eventName) {
    return createObject<EventCustom>(eventName);
}

bool EventCustom::init(const std::string& eventName) {
    eventName_ = eventName;
    return true;
}

}  // namespace eng
