#include "engine/events/EventTouch.h"

namespace eng {

EventTouch::EventTouch(EventCode code, const std::vector<Touch*>& touches)
    : Event(Type::TOUCH), code_(code) {
    setTouches(touches);
}

EventTouch::~EventTouch() {
    releaseTouches();
}

void EventTouch::setTouches(const std::vector<Touch*>& touches) {
    // Retain the new ones first: the old and new lists may share touches.
    for (Touch* touch : touches) {
        touch->retain();
    }
    releaseTouches();
    touches_ = touches;
}

void EventTouch::releaseTouches() {
    for (Touch* touch : touches_) {
        touch->release();
    }
    touches_.clear();
}

}  // namespace eng
