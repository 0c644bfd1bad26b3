#pragma once

#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

#include <functional>
#include <vector>

namespace eng {

class Event;

// Sees each finger on its own. `onTouchBegan` answers whether the listener claims the touch;
// only a claiming listener receives that touch's moves, end or cancel. A swallowing listener
// keeps the touches it claimed from every listener after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static constexpr const char* kListenerId = "__touch_one_by_one";

    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    // Touches claimed and not yet ended or cancelled.
    std::vector<Touch*> getClaimedTouches() const;

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

protected:
    EventListenerTouchOneByOne();
    template <class T, class... Args>
    friend T* createObject(Args&&... args);

private:
    friend class EventDispatcher;

    bool hasClaimed(const Touch* touch) const;
    void claim(Touch* touch);
    void releaseClaim(const Touch* touch);

    bool swallowTouches_ = false;
    std::vector<RefPtr<Touch>> claimedTouches_;
};

}  // namespace eng
