#pragma once

#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Event;
class EventCustom;
class EventKeyboard;
class EventListenerCustom;
class EventTouch;
class Node;
class Touch;

// Delivers touches, keys and custom events to listeners. Listeners with scene-graph priority
// belong to a node: they are active only while the node is on stage, and touches reach them
// front to back in draw order.
//
// Order of listeners for touches and keys (kept for touches between dispatches until a listener
// is added or removed, the tree is reordered or the running scene changes):
//   1. fixed priorities below 0, lowest first;
//   2. scene-graph listeners of the running scene, front-most node first (the reverse of the
//      drawing walk: children with z < 0, the node, the other children); at one node, one-by-one
//      listeners before all-at-once ones, then order of registration;
//   3. fixed priorities 0 and above, lowest first.
// Equal fixed priorities keep the order of registration. Listeners are visited in this order and
// each sees all the touches of the event that are still unswallowed.
//
// Touches: a listener of a node that is not running, is off stage or has an invisible ancestor
// gets none; a swallowing one-by-one listener keeps the touches it claimed from every later
// listener. Keys go to every active keyboard listener and are never swallowed. Custom events go
// to the active listeners of their name in the order of registration. While the director blocks
// input (a scene fade), touches and keys are dropped, and so are the later moves and the end of a
// touch whose start was dropped. `Event::stopPropagation` ends any dispatch.
//
// Changes while dispatching: a listener removed (or disabled, or whose node is hidden or leaves
// the stage) is skipped at once if it has not been called yet; a listener added takes part from
// the next dispatch on. Listeners called and their nodes are kept alive until the dispatch ends.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // Adding a listener that is already registered, or that fails `checkAvailable`, does
    // nothing. The dispatcher holds a reference to each listener until it is removed.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // Registers a custom listener with fixed priority 1 and answers it, for later removal.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();

    // Called by nodes as they enter and leave the stage.
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    // A disabled dispatcher delivers nothing at all.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Registered listeners, whether enabled or paused or not.
    std::size_t getCustomEventListenerCount(const std::string& eventName) const;
    std::size_t getEventListenerCountForTarget(const Node* target) const;
    std::vector<EventListener*> getEventListenersForTarget(const Node* target) const;
    std::size_t getEventListenerCount() const { return listeners_.size(); }
    bool isRegistered(const EventListener* listener) const;

private:
    struct Target;
    struct Ranked;
    struct OrderBuffers;
    struct TouchBuffers;

    void addListener(EventListener* listener, Node* node, int fixedPriority);
    void unregister(EventListener* listener);
    void removeListenersIf(const std::function<bool(const EventListener&)>& predicate);
    void setPausedForTarget(Node* target, bool recursive, bool paused);

    // Listeners of the given types in delivery order, into `out`.
    void collectOrdered(EventListener::Type first, EventListener::Type second,
                        std::vector<Ranked>& out);
    bool isTouchOrderCurrent() const;
    bool isInputBlocked() const;

    void dispatchTouchEvent(EventTouch* event);
    void dispatchKeyboardEvent(EventKeyboard* event);
    void dispatchCustomEventObject(EventCustom* event);
    void deliverTouches(EventTouch* event, const std::vector<Ranked>& order, TouchBuffers& buffers);
    void endTouches(const std::vector<Touch*>& touches);
    bool hasOrphanedClaim(const std::vector<Touch*>& remaining) const;
    void cancelOrphanedClaims(std::vector<Touch*>& remaining, EventTouch* event);

    // Registration order.
    std::vector<RefPtr<EventListener>> listeners_;
    std::uint64_t nextSerial_ = 0;
    bool enabled_ = true;
    // Touches whose start was dropped: the rest of their events are dropped too.
    std::vector<RefPtr<Touch>> droppedTouches_;

    // Touch listeners in delivery order, not retained: an unregistered one is nulled in place, so
    // that a dispatch walking the list skips it. Rebuilt only when no touch dispatch is walking it.
    std::vector<Ranked> touchOrder_;
    bool touchOrderDirty_ = true;
    const Node* touchOrderScene_ = nullptr;
    std::uint64_t touchOrderTreeVersion_ = 0;
    // Buffers of the ranking and of each level of nested touch dispatches, kept between events so
    // that a steady stream of touches allocates nothing.
    std::unique_ptr<OrderBuffers> orderBuffers_;
    std::vector<std::unique_ptr<TouchBuffers>> touchBuffers_;
    std::size_t touchDepth_ = 0;
};

}  // namespace eng
