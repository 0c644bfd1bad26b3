#pragma once

#include "engine/events/Event.h"
#include "engine/events/Touch.h"

#include <vector>

namespace eng {

// One change of one or more fingers: several fingers may go down, move or lift together.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch() : Event(Type::TOUCH) {}
    EventTouch(EventCode code, const std::vector<Touch*>& touches);
    ~EventTouch() override;

    EventCode getEventCode() const { return code_; }
    void setEventCode(EventCode code) { code_ = code; }

    // In the order the platform reported them. The event holds a reference to each.
    const std::vector<Touch*>& getTouches() const { return touches_; }
    void setTouches(const std::vector<Touch*>& touches);
    // Lets go of the touches; the event may be filled again.
    void clearTouches() { releaseTouches(); }

private:
    void releaseTouches();

    EventCode code_ = EventCode::BEGAN;
    std::vector<Touch*> touches_;
};

}  // namespace eng
