/*
 * Builds one-by-one touch listeners and keeps the list of touches each has claimed. The list holds
 * references, so a claimed touch outlives its finger's removal elsewhere until the claim is
 * released.
 */
#include "engine/events/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace eng {

EventListenerTouchOneByOne::EventListenerTouchOneByOne()
    : EventListener(Type::TOUCH_ONE_BY_ONE, kListenerId) {}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createObject<EventListenerTouchOneByOne>();
}

// The answer is a copy, so later claims don't change it, but its plain pointers keep no touch
// alive.
std::vector<Touch*> EventListenerTouchOneByOne::getClaimedTouches() const {
    std::vector<Touch*> result;
    result.reserve(claimedTouches_.size());
    for (const auto& touch : claimedTouches_) {
        result.push_back(touch.get());
    }
    return result;
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::any_of(claimedTouches_.begin(), claimedTouches_.end(),
                       [touch](const RefPtr<Touch>& claimed) { return claimed.get() == touch; });
}

// Claiming twice leaves a single entry.
void EventListenerTouchOneByOne::claim(Touch* touch) {
    if (!hasClaimed(touch)) {
        claimedTouches_.emplace_back(touch);
    }
}

// Releasing a touch that was never claimed does nothing.
void EventListenerTouchOneByOne::releaseClaim(const Touch* touch) {
    std::erase_if(claimedTouches_,
                  [touch](const RefPtr<Touch>& claimed) { return claimed.get() == touch; });
}

}  // namespace eng
