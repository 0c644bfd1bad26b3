/*
 * Builds keyboard listeners, which share one fixed id and start with empty callbacks.
 */
#include "engine/events/EventListenerKeyboard.h"

namespace eng {

EventListenerKeyboard::EventListenerKeyboard() : EventListener(Type::KEYBOARD, kListenerId) {}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createObject<EventListenerKeyboard>();
}

}  // namespace eng
