#pragma once

#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListener.h"

#include <functional>

namespace eng {

// Key presses and releases. Every active keyboard listener receives every key: the dispatcher
// never swallows keys, so deciding which screen reacts is up to the listeners.
class EventListenerKeyboard : public EventListener {
public:
    static constexpr const char* kListenerId = "__keyboard";

    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

protected:
    EventListenerKeyboard();
    template <class T, class... Args>
    friend T* createObject(Args&&... args);
};

}  // namespace eng
