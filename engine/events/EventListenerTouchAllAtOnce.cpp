/*
 * Builds listeners for whole touch events; they share one id and start with empty callbacks.
 */
#include "engine/events/EventListenerTouchAllAtOnce.h"

namespace eng {

EventListenerTouchAllAtOnce::EventListenerTouchAllAtOnce()
    : EventListener(Type::TOUCH_ALL_AT_ONCE, kListenerId) {}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return createObject<EventListenerTouchAllAtOnce>();
}

}  // namespace eng
