#pragma once

#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

#include <functional>
#include <vector>

namespace eng {

class Event;

// Sees every finger of an event together, minus those a listener before it swallowed. Nothing
// is claimed: moves and ends arrive for every finger still down that reaches the listener.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static constexpr const char* kListenerId = "__touch_all_at_once";

    static EventListenerTouchAllAtOnce* create();
    bool init() { return true; }

    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

protected:
    EventListenerTouchAllAtOnce();
    template <class T, class... Args>
    friend T* createObject(Args&&... args);
};

}  // namespace eng
