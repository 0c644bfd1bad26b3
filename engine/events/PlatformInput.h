#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"

#include <cstddef>
#include <map>
#include <vector>

namespace eng {

// One finger as a platform reports it.
struct TouchPoint {
    int id = 0;
    Vec2 position;
};

// Where the positions given to `PlatformInput` are measured.
enum class PointSpace {
    // Window pixels, origin at the top left; converted through the director's view. Without a
    // view the points are taken as they are.
    FRAME,
    // Design units, origin at the bottom left, as the game sees them.
    DESIGN,
};

// The entry points a platform (a window, the test harness) feeds raw input through. Keeps the
// finger id -> `Touch` map, turns positions into design space and dispatches through the
// director's event dispatcher.
//
// A finger id that is already down is ignored when it begins again, and unknown ids are ignored
// when they move or end; an event whose points are all ignored is not dispatched.
class PlatformInput {
public:
    PlatformInput() = default;
    ~PlatformInput();
    PlatformInput(const PlatformInput&) = delete;
    PlatformInput& operator=(const PlatformInput&) = delete;

    void touchesBegan(const std::vector<TouchPoint>& points, PointSpace space = PointSpace::FRAME);
    void touchesMoved(const std::vector<TouchPoint>& points, PointSpace space = PointSpace::FRAME);
    void touchesEnded(const std::vector<TouchPoint>& points, PointSpace space = PointSpace::FRAME);
    void touchesCancelled(const std::vector<TouchPoint>& points,
                          PointSpace space = PointSpace::FRAME);
    // Cancels every finger still down, in order of id (the app goes to the background, the
    // window loses focus).
    void cancelAllTouches();

    void keyPressed(EventKeyboard::KeyCode keyCode);
    void keyReleased(EventKeyboard::KeyCode keyCode);

    // The touch of a finger that is down, or null.
    Touch* findTouch(int id) const;
    std::size_t getActiveTouchCount() const { return touches_.size(); }

    // Design point of a frame point, through the director's view.
    static Vec2 frameToDesign(const Vec2& framePoint);

private:
    void finishTouches(const std::vector<TouchPoint>& points, PointSpace space,
                       EventTouch::EventCode code);
    static Vec2 toDesign(const Vec2& point, PointSpace space);
    void dispatch(EventTouch::EventCode code, const std::vector<Touch*>& touches);
    static void dispatchKey(EventKeyboard::KeyCode keyCode, bool pressed);

    std::map<int, RefPtr<Touch>> touches_;
    // Reused from one input to the next, so that a moving finger allocates nothing. Read only
    // before each dispatch: input fed from inside a handler may refill them.
    std::vector<Touch*> eventTouches_;
    std::vector<RefPtr<Touch>> finishedTouches_;
    // The event of the last dispatch, filled again when nobody else holds it.
    RefPtr<EventTouch> event_;
};

}  // namespace eng
