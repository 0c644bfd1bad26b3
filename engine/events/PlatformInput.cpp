/*
 * Turns raw finger and key reports into events and passes them to the director's dispatcher. A
 * finger keeps one `Touch` object from its start to its end or cancel, so listeners can recognise
 * it by pointer. Handlers may feed in more input during a dispatch, so the shared lists and the
 * reused event must not be relied on once handlers have run.
 */
#include "engine/events/PlatformInput.h"

#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/events/EventDispatcher.h"

#include <algorithm>

namespace eng {

PlatformInput::~PlatformInput() = default;

Vec2 PlatformInput::frameToDesign(const Vec2& framePoint) {
    if (GLView* view = Director::getInstance()->getOpenGLView()) {
        return view->convertFrameToDesign(framePoint);
    }
    return framePoint;
}

Vec2 PlatformInput::toDesign(const Vec2& point, PointSpace space) {
    return space == PointSpace::DESIGN ? point : frameToDesign(point);
}

void PlatformInput::dispatch(EventTouch::EventCode code, const std::vector<Touch*>& touches) {
    if (touches.empty()) {
        return;
    }
    // A dispatch inside a handler finds the event in use and makes its own.
    if (event_ == nullptr || event_->getReferenceCount() != 1) {
        event_ = RefPtr<EventTouch>::adopt(new EventTouch());
    }
    // This second reference keeps the event alive if a nested dispatch replaces `event_`.
    const RefPtr<EventTouch> event = event_;
    event->setEventCode(code);
    // The event copies the list and retains its touches, so a nested call may refill the caller's
    // buffer from here on.
    event->setTouches(touches);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(event.get());
    // After a nested dispatch `event_` is a different event, which is left alone.
    if (event_ == event) {
        // The member and the local reference make 2; a higher count means someone else still holds
        // the event.
        if (event->getReferenceCount() == 2) {
            event->clearTouches();
        } else {
            // A handler kept the event: it keeps its touches too.
            event_ = nullptr;
        }
    }
}

// The pointer is borrowed from the map, which lets go of it when the finger ends.
Touch* PlatformInput::findTouch(int id) const {
    auto found = touches_.find(id);
    return found != touches_.end() ? found->second.get() : nullptr;
}

void PlatformInput::touchesBegan(const std::vector<TouchPoint>& points, PointSpace space) {
    std::vector<Touch*>& began = eventTouches_;
    began.clear();
    for (const TouchPoint& point : points) {
        // Touches enter the map inside the loop, so an id repeated within one call is skipped as
        // well.
        if (touches_.contains(point.id)) {
            continue;
        }
        const auto touch = RefPtr<Touch>::adopt(new Touch());
        touch->init(point.id, toDesign(point.position, space));
        touches_.emplace(point.id, touch);
        began.push_back(touch.get());
    }
    dispatch(EventTouch::EventCode::BEGAN, began);
}

void PlatformInput::touchesMoved(const std::vector<TouchPoint>& points, PointSpace space) {
    std::vector<Touch*>& moved = eventTouches_;
    moved.clear();
    for (const TouchPoint& point : points) {
        Touch* touch = findTouch(point.id);
        // The first point of an id wins: for id 1 at (10, 10) and then at (20, 20), the touch
        // moves once, to (10, 10).
        if (touch == nullptr || std::find(moved.begin(), moved.end(), touch) != moved.end()) {
            continue;
        }
        touch->moveTo(toDesign(point.position, space));
        moved.push_back(touch);
    }
    dispatch(EventTouch::EventCode::MOVED, moved);
}

void PlatformInput::touchesEnded(const std::vector<TouchPoint>& points, PointSpace space) {
    finishTouches(points, space, EventTouch::EventCode::ENDED);
}

void PlatformInput::touchesCancelled(const std::vector<TouchPoint>& points, PointSpace space) {
    finishTouches(points, space, EventTouch::EventCode::CANCELLED);
}

void PlatformInput::finishTouches(const std::vector<TouchPoint>& points, PointSpace space,
                                  EventTouch::EventCode code) {
    // The map lets go of the fingers before the dispatch, so that a handler may start a new touch
    // with the same id; the event keeps them alive.
    std::vector<RefPtr<Touch>>& finished = finishedTouches_;
    finished.clear();
    for (const TouchPoint& point : points) {
        auto found = touches_.find(point.id);
        if (found == touches_.end()) {
            continue;
        }
        // The last position is applied before the dispatch, so handlers of the end or cancel see
        // it.
        found->second->moveTo(toDesign(point.position, space));
        // This reference keeps the touch alive between the erase below and the moment the event
        // retains it.
        finished.push_back(found->second);
        touches_.erase(found);
    }
    std::vector<Touch*>& plain = eventTouches_;
    plain.clear();
    for (const auto& touch : finished) {
        plain.push_back(touch.get());
    }
    dispatch(code, plain);
    finishedTouches_.clear();
}

void PlatformInput::cancelAllTouches() {
    // The points are copied first because finishing the touches erases them from the map being
    // walked.
    std::vector<TouchPoint> points;
    for (const auto& [id, touch] : touches_) {
        points.push_back({id, touch->getLocation()});
    }
    // The stored locations are already in design space, so converting them again would shift them.
    touchesCancelled(points, PointSpace::DESIGN);
}

void PlatformInput::dispatchKey(EventKeyboard::KeyCode keyCode, bool pressed) {
    const auto event = RefPtr<EventKeyboard>::adopt(new EventKeyboard(keyCode, pressed));
    Director::getInstance()->getEventDispatcher()->dispatchEvent(event.get());
}

void PlatformInput::keyPressed(EventKeyboard::KeyCode keyCode) {
    dispatchKey(keyCode, true);
}

void PlatformInput::keyReleased(EventKeyboard::KeyCode keyCode) {
    dispatchKey(keyCode, false);
}

}  // namespace eng
