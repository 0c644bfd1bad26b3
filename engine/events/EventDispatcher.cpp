/*
 * Keeps registered listeners in one list and delivers touch, keyboard and custom events to them,
 * rechecking before each call that the listener may still take part. Custom events go out in
 * registration order; keyboard and touch events go to negative fixed priorities, then nodes front
 * to back, then the remaining fixed priorities. Touches carry state between events: a one-by-one
 * listener that claims a beginning touch gets its moves and end, and a touch begun while input was
 * blocked stays ignored until it finishes. The touch order is kept between events and remade only
 * by an outermost dispatch.
 */
#include "engine/events/EventDispatcher.h"

#include "engine/base/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventTouch.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

#include <algorithm>
#include <compare>
#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>

namespace eng {

// A listener taking part in one dispatch. Both references keep the pair alive while handlers
// remove nodes and listeners.
struct EventDispatcher::Target {
    RefPtr<EventListener> listener;
    RefPtr<Node> node;
};

// A place in a delivery order; null listener for one removed since the order was made.
struct EventDispatcher::Ranked {
    EventListener* listener = nullptr;
    Node* node = nullptr;
};

namespace {

// Keyboard and custom events ask only that the node is on stage; touches also need it visible,
// since a hidden node cannot be touched.
enum class Needs { STAGE, STAGE_AND_VISIBLE };

// Tells which listeners appear in the kept touch order, so that adding or removing any other type
// does not force it to be made again.
bool isTouchType(EventListener::Type type) {
    return type == EventListener::Type::TOUCH_ONE_BY_ONE ||
           type == EventListener::Type::TOUCH_ALL_AT_ONCE;
}

// Checked right before each call, so that changes made by earlier handlers count.
bool isActive(const EventListener& listener, const Node* node, Needs needs) {
    if (!listener.isRegistered() || !listener.isEnabled() || listener.isPaused()) {
        return false;
    }
    // A fixed-priority listener has no node, so neither the stage nor visibility can rule it out.
    if (node == nullptr) {
        return true;
    }
    if (!node->isRunning()) {
        return false;
    }
    return needs != Needs::STAGE_AND_VISIBLE || node->isVisibleInTree();
}

// One step of the path from the scene down to a node, in the drawing walk's terms: a child
// with negative z is drawn before its parent (group 0), the parent itself (group 1), then the
// other children (group 2); siblings are drawn by z, then order of arrival.
struct DrawStep {
    // The defaults stand for the node itself and close each path. Field order matters, as the
    // defaulted comparison goes by group first, then z, then arrival.
    int group = 1;
    int z = 0;
    std::uint64_t arrival = 0;
    auto operator<=>(const DrawStep&) const = default;
};

// A node's steps, as a range of a shared list of steps.
struct DrawPath {
    const Node* node;
    std::size_t begin;
    std::size_t end;
};

// Appends the node's steps from the scene, ending with the node itself; false (appending
// nothing) when the node is not in `scene`. Paths compare as the drawing walk orders nodes.
bool appendDrawPath(const Node* node, const Scene* scene, std::vector<DrawStep>& steps) {
    const std::size_t start = steps.size();
    // This closing step has group 1, which no child step has, so no path is a prefix of another
    // and a parent falls between its negative and its other children. With A at z 0, arrival 3
    // under the scene, A is (2,0,3)(1,0,0); its child at z -1, arrival 5 is (2,0,3)(0,-1,5)(1,0,0)
    // and sorts before A, since 0 is less than 1 at the second step.
    steps.push_back({});
    for (const Node* current = node; current != scene; current = current->getParent()) {
        if (current->getParent() == nullptr) {
            // Takes back the steps already added, so that the shared list holds only complete
            // paths.
            steps.resize(start);
            return false;
        }
        const int z = current->getLocalZOrder();
        steps.push_back({z < 0 ? 0 : 2, z, current->getOrderOfArrival()});
    }
    // The climb gathers steps from the node upwards, while the comparison must begin at the scene;
    // only this node's part of the shared list is turned round.
    std::reverse(steps.begin() + static_cast<std::ptrdiff_t>(start), steps.end());
    return true;
}

using NodeRank = std::pair<const Node*, std::size_t>;

}  // namespace

// Working lists of the ordering, kept so that ordering again allocates nothing.
struct EventDispatcher::OrderBuffers {
    // The key holds group, place within the group, listener type and serial number. Serials
    // differ, so no two keys are equal and the unstable sort still gives one definite order.
    struct Entry {
        std::tuple<int, std::int64_t, int, std::uint64_t> key;
        Ranked ranked;
    };
    std::vector<const Node*> nodes;
    std::vector<DrawStep> steps;
    std::vector<DrawPath> paths;
    // By node address, for lookup.
    std::vector<NodeRank> ranks;
    std::vector<Entry> entries;

    // The drawing walk's rank of each of `nodes` (sorted, unique) among those nodes only: found
    // from the nodes' paths rather than a walk of the whole scene.
    void rankInDrawOrder(const Scene* scene) {
        steps.clear();
        paths.clear();
        ranks.clear();
        for (const Node* node : nodes) {
            // Paths are kept as indices because the list may reallocate while later nodes add
            // their steps.
            const std::size_t begin = steps.size();
            if (appendDrawPath(node, scene, steps)) {
                paths.push_back({node, begin, steps.size()});
            }
        }
        const auto drawnBefore = [this](const DrawPath& a, const DrawPath& b) {
            return std::lexicographical_compare(
                steps.begin() + static_cast<std::ptrdiff_t>(a.begin),
                steps.begin() + static_cast<std::ptrdiff_t>(a.end),
                steps.begin() + static_cast<std::ptrdiff_t>(b.begin),
                steps.begin() + static_cast<std::ptrdiff_t>(b.end));
        };
        std::sort(paths.begin(), paths.end(), drawnBefore);
        for (const DrawPath& path : paths) {
            // The size before insertion is the rank: the first path drawn gets 0, the next 1, and
            // so on.
            ranks.emplace_back(path.node, ranks.size());
        }
        // Sorting again by address is what lets findRank use a binary search; the rank travels
        // along as the second member.
        std::sort(ranks.begin(), ranks.end());
    }

    // Answers null for a node that got no rank because it is not under the running scene. The
    // pointer is good only until ranks changes.
    const NodeRank* findRank(const Node* node) const {
        auto found = std::lower_bound(ranks.begin(), ranks.end(), node,
                                      [](const NodeRank& r, const Node* n) { return r.first < n; });
        return found != ranks.end() && found->first == node ? &*found : nullptr;
    }
};

// What one level of touch dispatch works with; nested dispatches have their own.
struct EventDispatcher::TouchBuffers {
    // Touches still on offer to the listeners further back; a swallowed touch is taken out.
    std::vector<Touch*> remaining;
    // The copy handed to an all-at-once listener, which can be filtered without taking touches
    // from the listeners behind it.
    std::vector<Touch*> given;
    // The order of a nested dispatch that finds the kept one out of date.
    std::vector<Ranked> ownOrder;
    std::vector<Target> keptAlive;

    // In order of calls, as a list of targets would let them go.
    void releaseKeptAlive() {
        for (std::size_t i = 0; i < keptAlive.size(); ++i) {
            // Each pair is let go at the end of its own turn. This happens while the depth still
            // counts the current dispatch, so a touch dispatch started by a destructor works in
            // other buffers and cannot disturb this list.
            Target released = std::move(keptAlive[i]);
        }
        keptAlive.clear();
    }
};

namespace {

// Restores the event's current target when a handler returns, even through a nested dispatch
// of the same event.
class CurrentTargetScope {
public:
    CurrentTargetScope(Node*& slot, Node* target) : slot_(slot), saved_(slot) { slot_ = target; }
    ~CurrentTargetScope() { slot_ = saved_; }
    CurrentTargetScope(const CurrentTargetScope&) = delete;
    CurrentTargetScope& operator=(const CurrentTargetScope&) = delete;

private:
    // A reference to the event's own field, so the event must outlive the scope; dispatchEvent
    // holds it for the whole delivery.
    Node*& slot_;
    Node* saved_;
};

// Counts the touch dispatches in progress, nested ones included.
class DepthScope {
public:
    explicit DepthScope(std::size_t& depth) : depth_(depth) { ++depth_; }
    ~DepthScope() { --depth_; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    std::size_t& depth_;
};

}  // namespace

EventDispatcher::EventDispatcher() : orderBuffers_(std::make_unique<OrderBuffers>()) {}

EventDispatcher::~EventDispatcher() {
    // Unregisters the listeners rather than just dropping them, so one that is still held
    // elsewhere is no longer marked as registered and can be added again.
    removeAllEventListeners();
}

// --- registration -------------------------------------------------------------------------------

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // Without this check a null node would turn the listener into a fixed-priority one with
    // priority 0.
    if (node == nullptr) {
        return;
    }
    addListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    // Priorities below 0 are served before the scene's nodes; 0 and above come after them. Within
    // each group the lower number goes first.
    addListener(listener, nullptr, fixedPriority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    if (listener == nullptr) {
        return nullptr;
    }
    addEventListenerWithFixedPriority(listener, 1);
    // addListener refuses without a word, so the flag is the only sign of success. The pointer
    // returned is not an owning one: the dispatcher's list holds the listener.
    return listener->isRegistered() ? listener : nullptr;
}

void EventDispatcher::addListener(EventListener* listener, Node* node, int fixedPriority) {
    // The registered flag belongs to the listener, not to the list, so a listener can be in only
    // one place at a time: adding it twice, or to a second dispatcher, does nothing.
    if (listener == nullptr || listener->isRegistered() || !listener->checkAvailable()) {
        return;
    }
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = node != nullptr ? 0 : fixedPriority;
    // Serial numbers only grow, so among listeners of equal rank and type the one added first is
    // called first. A listener that is removed and added again goes to the back.
    listener->serial_ = nextSerial_++;
    // A listener added to a node that is not running starts paused and hears nothing until
    // resumeEventListenersForTarget clears the flag.
    listener->paused_ = node != nullptr && !node->isRunning();
    listeners_.emplace_back(listener);
    if (isTouchType(listener->getType())) {
        touchOrderDirty_ = true;
    }
}

bool EventDispatcher::isRegistered(const EventListener* listener) const {
    // Compares addresses and never looks into the argument, so even a pointer to a destroyed
    // listener can be asked about.
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [listener](const RefPtr<EventListener>& l) { return l.get() == listener; });
}

// Clears the listener's state but leaves it in listeners_; removeListenersIf erases it afterwards.
// Dispatches in progress see the cleared flag through isActive and pass it over.
void EventDispatcher::unregister(EventListener* listener) {
    listener->registered_ = false;
    listener->node_ = nullptr;
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
        // Claims are dropped without a cancel callback, and a listener added again later does not
        // inherit touches from its earlier life.
        static_cast<EventListenerTouchOneByOne*>(listener)->claimedTouches_.clear();
    }
    if (isTouchType(listener->getType())) {
        // The kept order holds plain pointers and may be being walked right now, so the entry is
        // emptied in place: erasing it would shift the indices deliverTouches goes by.
        for (Ranked& ranked : touchOrder_) {
            if (ranked.listener == listener) {
                ranked = {};
            }
        }
        touchOrderDirty_ = true;
    }
}

void EventDispatcher::removeListenersIf(
    const std::function<bool(const EventListener&)>& predicate) {
    // Held until the list is consistent again: a listener's destructor may run handlers' captures
    // that remove more listeners.
    std::vector<RefPtr<EventListener>> removed;
    // Every predicate is answered before anything is unregistered, because unregister clears the
    // node that the predicate of removeEventListenersForTarget looks at.
    for (const auto& listener : listeners_) {
        if (predicate(*listener)) {
            removed.push_back(listener);
        }
    }
    if (removed.empty()) {
        return;
    }
    for (const auto& listener : removed) {
        unregister(listener.get());
    }
    std::erase_if(listeners_,
                  [](const RefPtr<EventListener>& listener) { return !listener->isRegistered(); });
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener == nullptr) {
        return;
    }
    removeListenersIf([listener](const EventListener& l) { return &l == listener; });
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (target == nullptr) {
        return;
    }
    removeListenersIf([target](const EventListener& l) { return l.getAssociatedNode() == target; });
    if (recursive) {
        // Goes over a snapshot because letting go of a listener may run destructors of its
        // captures, which could change the child list in the middle of the loop. The target's own
        // listeners go before those of its children.
        for (Node* child : target->getChildren().snapshot()) {
            removeEventListenersForTarget(child, true);
        }
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    removeListenersIf([&eventName](const EventListener& l) {
        // The type is tested as well as the id, so a listener of another type whose id happens to
        // equal the name stays.
        return l.getType() == EventListener::Type::CUSTOM && l.getListenerId() == eventName;
    });
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    removeListenersIf([type](const EventListener& l) { return l.getType() == type; });
}

void EventDispatcher::removeAllEventListeners() {
    removeListenersIf([](const EventListener&) { return true; });
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, false);
}

void EventDispatcher::setPausedForTarget(Node* target, bool recursive, bool paused) {
    if (target == nullptr) {
        return;
    }
    for (const auto& listener : listeners_) {
        if (listener->node_ == target) {
            listener->paused_ = paused;
        }
    }
    if (recursive) {
        // Only flags are set here and no handler runs, so the child list can be walked directly,
        // unlike in removeEventListenersForTarget.
        for (const auto& child : target->getChildren()) {
            setPausedForTarget(child.get(), true, paused);
        }
    }
}

// --- queries ------------------------------------------------------------------------------------

std::size_t EventDispatcher::getCustomEventListenerCount(const std::string& eventName) const {
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [&eventName](const auto& l) {
            return l->getType() == EventListener::Type::CUSTOM && l->getListenerId() == eventName;
        }));
}

std::size_t EventDispatcher::getEventListenerCountForTarget(const Node* target) const {
    return getEventListenersForTarget(target).size();
}

std::vector<EventListener*> EventDispatcher::getEventListenersForTarget(const Node* target) const {
    std::vector<EventListener*> result;
    // Fixed-priority listeners have a null node, so without this check a null target would match
    // all of them.
    if (target == nullptr) {
        return result;
    }
    for (const auto& listener : listeners_) {
        if (listener->node_ == target) {
            result.push_back(listener.get());
        }
    }
    return result;
}

// --- dispatch -----------------------------------------------------------------------------------

bool EventDispatcher::isInputBlocked() const {
    return Director::getInstance()->isInputBlocked();
}

// Fills out with the listeners of the two types in calling order; a caller that wants one type
// passes it twice. It runs no handlers, which is why one set of buffers serves nested dispatches
// too.
void EventDispatcher::collectOrdered(EventListener::Type first, EventListener::Type second,
                                     std::vector<Ranked>& out) {
    OrderBuffers& buffers = *orderBuffers_;
    auto wanted = [first, second](const EventListener& l) {
        return l.getType() == first || l.getType() == second;
    };
    buffers.nodes.clear();
    for (const auto& listener : listeners_) {
        if (wanted(*listener) && listener->node_ != nullptr) {
            buffers.nodes.push_back(listener->node_);
        }
    }
    // Without a running scene rankInDrawOrder is not called, and ranks left from an earlier
    // ordering would let node listeners in; cleared, the list leaves them all out.
    buffers.ranks.clear();
    if (!buffers.nodes.empty()) {
        if (const Scene* scene = Director::getInstance()->getRunningScene()) {
            // Several listeners may share a node. Sorting by address brings the repeats together
            // so that unique can remove them, and each node then gets one rank.
            std::sort(buffers.nodes.begin(), buffers.nodes.end());
            buffers.nodes.erase(std::unique(buffers.nodes.begin(), buffers.nodes.end()),
                                buffers.nodes.end());
            buffers.rankInDrawOrder(scene);
        }
    }

    buffers.entries.clear();
    for (const auto& listener : listeners_) {
        if (!wanted(*listener)) {
            continue;
        }
        // On the same node or priority, one-by-one listeners come before all-at-once ones, so they
        // can swallow a touch before the others are given it.
        int typeOrder = listener->getType() == EventListener::Type::TOUCH_ALL_AT_ONCE ? 1 : 0;
        if (listener->node_ != nullptr) {
            const NodeRank* found = buffers.findRank(listener->node_);
            if (found == nullptr) {
                continue;  // not part of the running scene
            }
            // Front-most (drawn last) first.
            auto primary = -static_cast<std::int64_t>(found->second);
            buffers.entries.push_back(
                {{1, primary, typeOrder, listener->serial_}, {listener.get(), listener->node_}});
        } else {
            // Groups run 0, 1, 2 for negative priorities, nodes and the rest. Priority -5 gives
            // (0,-5), a node of rank 7 gives (1,-7), one of rank 2 gives (1,-2) and priority 1
            // gives (2,1), which is also the order they are called in.
            int group = listener->fixedPriority_ < 0 ? 0 : 2;
            buffers.entries.push_back(
                {{group, listener->fixedPriority_, typeOrder, listener->serial_},
                 {listener.get(), nullptr}});
        }
    }
    std::sort(
        buffers.entries.begin(), buffers.entries.end(),
        [](const OrderBuffers::Entry& a, const OrderBuffers::Entry& b) { return a.key < b.key; });

    out.clear();
    for (const OrderBuffers::Entry& entry : buffers.entries) {
        out.push_back(entry.ranked);
    }
}

bool EventDispatcher::isTouchOrderCurrent() const {
    // Pausing, disabling or hiding does not make the order stale, because isActive tests those
    // before each call. Only registration of touch listeners, the running scene and the tree order
    // version count.
    return !touchOrderDirty_ && touchOrderScene_ == Director::getInstance()->getRunningScene() &&
           touchOrderTreeVersion_ == Node::getTreeOrderVersion();
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (event == nullptr) {
        return;
    }
    // A handler may drop the last outside reference to the event, which is still read after the
    // handler returns.
    RefPtr<Event> keepAlive(event);
    // Lets an event that was stopped in an earlier dispatch be sent again.
    event->stopped_ = false;
    switch (event->getType()) {
        case Event::Type::TOUCH:
            // Handed on even when the dispatcher is disabled or input is blocked, because
            // dispatchTouchEvent must still note which touches began or finished meanwhile.
            dispatchTouchEvent(static_cast<EventTouch*>(event));
            break;
        case Event::Type::KEYBOARD:
            if (enabled_ && !isInputBlocked()) {
                dispatchKeyboardEvent(static_cast<EventKeyboard*>(event));
            }
            break;
        case Event::Type::CUSTOM:
            // Blocked input does not hold back custom events; only disabling the dispatcher does.
            if (enabled_) {
                dispatchCustomEventObject(static_cast<EventCustom*>(event));
            }
            break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    const auto event = RefPtr<EventCustom>::adopt(new EventCustom(eventName));
    // Delivery is finished when this call returns, so the data may be a local of the caller,
    // provided no listener keeps the event for later.
    event->setUserData(userData);
    dispatchEvent(event.get());
}

void EventDispatcher::dispatchCustomEventObject(EventCustom* event) {
    // Handlers may add and remove listeners, so the matching ones are gathered first. One added
    // during the dispatch misses this event; one removed is still held here, but isActive passes
    // it over.
    std::vector<Target> targets;
    for (const auto& listener : listeners_) {
        if (listener->getType() == EventListener::Type::CUSTOM &&
            listener->getListenerId() == event->getEventName()) {
            targets.push_back({listener, listener->node_});
        }
    }
    for (const Target& target : targets) {
        if (event->isStopped()) {
            break;
        }
        if (!isActive(*target.listener, target.node.get(), Needs::STAGE)) {
            continue;
        }
        auto* listener = static_cast<EventListenerCustom*>(target.listener.get());
        if (listener->callback_) {
            CurrentTargetScope scope(event->currentTarget_, target.node.get());
            listener->callback_(event);
        }
    }
}

void EventDispatcher::dispatchKeyboardEvent(EventKeyboard* event) {
    // The order is made anew for each key event and belongs to this call, so nested dispatches
    // cannot disturb it.
    std::vector<Ranked> order;
    collectOrdered(EventListener::Type::KEYBOARD, EventListener::Type::KEYBOARD, order);
    std::vector<Target> targets;
    targets.reserve(order.size());
    for (const Ranked& ranked : order) {
        // Unlike the kept touch order, this list is not emptied by unregister, so it must own its
        // listeners and nodes until the loop is done.
        targets.push_back({RefPtr<EventListener>(ranked.listener), RefPtr<Node>(ranked.node)});
    }
    for (const Target& target : targets) {
        if (event->isStopped()) {
            break;
        }
        if (!isActive(*target.listener, target.node.get(), Needs::STAGE)) {
            continue;
        }
        auto* listener = static_cast<EventListenerKeyboard*>(target.listener.get());
        const auto& callback =
            event->isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        if (callback) {
            CurrentTargetScope scope(event->currentTarget_, target.node.get());
            callback(event->getKeyCode(), event);
        }
    }
}

// Forgets all that is remembered about these touches, claims and dropped marks alike. It calls no
// handler, so listeners that need to hear of the end must have been told before.
void EventDispatcher::endTouches(const std::vector<Touch*>& touches) {
    for (Touch* touch : touches) {
        for (const auto& listener : listeners_) {
            if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
                static_cast<EventListenerTouchOneByOne*>(listener.get())->releaseClaim(touch);
            }
        }
        std::erase_if(droppedTouches_, [touch](const RefPtr<Touch>& t) { return t == touch; });
    }
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    using Code = EventTouch::EventCode;
    const Code code = event->getEventCode();
    const std::vector<Touch*>& touches = event->getTouches();
    const bool finishing = code == Code::ENDED || code == Code::CANCELLED;

    if (!enabled_ || isInputBlocked()) {
        // A touch that begins now is remembered, so that its later events are ignored even if
        // input is allowed again before the finger lifts. Holding a reference also keeps its
        // address from being reused by another touch in the meantime.
        if (code == Code::BEGAN) {
            for (Touch* touch : touches) {
                droppedTouches_.emplace_back(touch);
            }
        } else if (finishing) {
            // Listeners are not told that the touch ended, but their claims go, so none is left
            // over for a later touch.
            endTouches(touches);
        }
        return;
    }

    // Depth grows by one per nested dispatch, so one new set is always enough. Sets are held by
    // pointer, so growing the vector leaves the references of the outer dispatches valid.
    if (touchBuffers_.size() <= touchDepth_) {
        touchBuffers_.push_back(std::make_unique<TouchBuffers>());
    }
    TouchBuffers& buffers = *touchBuffers_[touchDepth_];
    // Raised only after the set was picked: the outermost dispatch uses set 0 and runs at depth 1,
    // one inside its handler uses set 1 and runs at depth 2.
    const DepthScope depth(touchDepth_);

    std::vector<Touch*>& remaining = buffers.remaining;
    remaining.clear();
    for (Touch* touch : touches) {
        bool dropped = std::any_of(droppedTouches_.begin(), droppedTouches_.end(),
                                   [touch](const RefPtr<Touch>& t) { return t == touch; });
        // A dropped mark on a beginning touch belongs to the object's former use, so it does not
        // count.
        if (!dropped || code == Code::BEGAN) {
            remaining.push_back(touch);
        }
    }
    if (code == Code::BEGAN) {
        // A new finger with a reused touch object starts clean.
        endTouches(touches);
    }

    // Done before the order is looked at, since cancel handlers may change listeners or the tree.
    // A beginning touch needs no such step, as its claims were just cleared. The cheap test first
    // spares the usual event a copy of the listener list.
    if (code != Code::BEGAN && hasOrphanedClaim(remaining)) {
        cancelOrphanedClaims(remaining, event);
    }

    if (touchDepth_ == 1 && !isTouchOrderCurrent()) {
        // No other dispatch walks the kept order: it may be made again.
        collectOrdered(EventListener::Type::TOUCH_ONE_BY_ONE,
                       EventListener::Type::TOUCH_ALL_AT_ONCE, touchOrder_);
        touchOrderDirty_ = false;
        touchOrderScene_ = Director::getInstance()->getRunningScene();
        touchOrderTreeVersion_ = Node::getTreeOrderVersion();
    }
    // Holds for the outermost dispatch, which has just refreshed the order if needed, and for a
    // nested one when nothing changed; both may walk the same list, as it is not rebuilt
    // meanwhile.
    if (isTouchOrderCurrent()) {
        deliverTouches(event, touchOrder_, buffers);
    } else {
        // A dispatch inside a handler, after changes the outer one must not see: an order of its
        // own, all of it kept alive as nothing nulls removed listeners in it.
        collectOrdered(EventListener::Type::TOUCH_ONE_BY_ONE,
                       EventListener::Type::TOUCH_ALL_AT_ONCE, buffers.ownOrder);
        for (const Ranked& ranked : buffers.ownOrder) {
            buffers.keptAlive.push_back(
                {RefPtr<EventListener>(ranked.listener), RefPtr<Node>(ranked.node)});
        }
        deliverTouches(event, buffers.ownOrder, buffers);
    }

    // Only now, because delivery looks the claims up: released earlier, no claimer would get its
    // ended or cancelled call.
    if (finishing) {
        endTouches(touches);
    }
    buffers.releaseKeptAlive();
}

void EventDispatcher::deliverTouches(EventTouch* event, const std::vector<Ranked>& order,
                                     TouchBuffers& buffers) {
    using Code = EventTouch::EventCode;
    const Code code = event->getEventCode();
    std::vector<Touch*>& remaining = buffers.remaining;
    // By index: handlers may null entries of the order, never resize it.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (remaining.empty() || event->isStopped()) {
            break;
        }
        // A copy, because a handler that removes this listener empties the entry while its values
        // are still in use below.
        const Ranked ranked = order[i];
        if (ranked.listener == nullptr ||
            !isActive(*ranked.listener, ranked.node, Needs::STAGE_AND_VISIBLE)) {
            continue;
        }
        // The order itself owns nothing, so the pair is held from before the first callback until
        // the whole dispatch is over, even if the handler removes both.
        buffers.keptAlive.push_back(
            {RefPtr<EventListener>(ranked.listener), RefPtr<Node>(ranked.node)});
        EventListener& base = *ranked.listener;
        Node* node = ranked.node;
        CurrentTargetScope scope(event->currentTarget_, node);

        if (base.getType() == EventListener::Type::TOUCH_ALL_AT_ONCE) {
            auto& listener = static_cast<EventListenerTouchAllAtOnce&>(base);
            const auto& callback = code == Code::BEGAN   ? listener.onTouchesBegan
                                   : code == Code::MOVED ? listener.onTouchesMoved
                                   : code == Code::ENDED ? listener.onTouchesEnded
                                                         : listener.onTouchesCancelled;
            if (callback) {
                std::vector<Touch*>& given = buffers.given;
                given = remaining;
                // Only the beginning is filtered by clipping, so a drag that has moved outside the
                // clip still reports its moves and end. If no touch is left, the callback is not
                // made.
                if (code == Code::BEGAN && node != nullptr) {
                    std::erase_if(given, [node](const Touch* touch) {
                        return !node->isPointVisibleThroughAncestorClips(touch->getLocation());
                    });
                }
                if (!given.empty()) {
                    callback(given, event);
                }
            }
            continue;
        }

        auto& listener = static_cast<EventListenerTouchOneByOne&>(base);
        // Only the touch at hand ever leaves `remaining` here, so an index walks it as a copy
        // taken before this listener would.
        for (std::size_t t = 0; t < remaining.size();) {
            Touch* touch = remaining[t];
            // Tested again for each touch, since the handler for the previous one may have stopped
            // the event, disabled the listener or hidden its node.
            if (event->isStopped() || !isActive(listener, node, Needs::STAGE_AND_VISIBLE)) {
                break;
            }
            bool claimed = false;
            if (code == Code::BEGAN) {
                if (node != nullptr &&
                    !node->isPointVisibleThroughAncestorClips(touch->getLocation())) {
                    ++t;
                    continue;  // started where a clipping ancestor hides the node
                }
                claimed = listener.onTouchBegan && listener.onTouchBegan(touch, event);
                // A handler may remove its own listener and still return true. Recording the claim
                // then would put back what unregister has just cleared.
                if (claimed && listener.isRegistered()) {
                    listener.claim(touch);
                }
            } else if (listener.hasClaimed(touch)) {
                // Set even when there is no callback for this phase, so a swallowing listener
                // without onTouchMoved still keeps the moves of its touch from those behind it.
                claimed = true;
                const auto& callback = code == Code::MOVED   ? listener.onTouchMoved
                                       : code == Code::ENDED ? listener.onTouchEnded
                                                             : listener.onTouchCancelled;
                if (callback) {
                    callback(touch, event);
                }
            }
            if (claimed && listener.isRegistered() && listener.isSwallowTouches()) {
                // The next touch slides into place t, so t stays. With A and B remaining and A
                // swallowed, B moves to index 0 and is looked at next; if B is not claimed, t
                // becomes 1, the loop ends and later listeners are offered B alone.
                remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(t));
            } else {
                ++t;
            }
        }
    }
}

// Makes the same choice as cancelOrphanedClaims without changing anything, so the two conditions
// must stay in step. A paused listener counts as orphaned; a disabled one does not.
bool EventDispatcher::hasOrphanedClaim(const std::vector<Touch*>& remaining) const {
    for (const RefPtr<EventListener>& base : listeners_) {
        if (base->getType() != EventListener::Type::TOUCH_ONE_BY_ONE || !base->isRegistered() ||
            !base->isEnabled() ||
            isActive(*base, base->getAssociatedNode(), Needs::STAGE_AND_VISIBLE)) {
            continue;
        }
        const auto& listener = static_cast<const EventListenerTouchOneByOne&>(*base);
        if (std::any_of(remaining.begin(), remaining.end(),
                        [&listener](const Touch* touch) { return listener.hasClaimed(touch); })) {
            return true;
        }
    }
    return false;
}

// A claim whose node can no longer take part (it or an ancestor was hidden, it left the stage)
// ends with a cancel: otherwise the claimer would wait for a lift that never reaches it, and a
// pressed button would stay pressed. A disabled listener keeps its claim and hears nothing.
void EventDispatcher::cancelOrphanedClaims(std::vector<Touch*>& remaining, EventTouch* event) {
    // Cancel handlers may add or remove listeners, so a copy is walked. Those removed on the way
    // stay alive in it and are passed over by the registration test.
    std::vector<RefPtr<EventListener>> listeners = listeners_;
    for (const RefPtr<EventListener>& base : listeners) {
        if (base->getType() != EventListener::Type::TOUCH_ONE_BY_ONE || !base->isRegistered()) {
            continue;
        }
        auto& listener = static_cast<EventListenerTouchOneByOne&>(*base);
        // Held because the handler may remove the listener or the node, while the node still
        // serves as current target for this and any further touches.
        RefPtr<Node> node(listener.getAssociatedNode());
        if (!listener.isEnabled() || isActive(listener, node.get(), Needs::STAGE_AND_VISIBLE)) {
            continue;
        }
        // A copy as well, since swallowed touches are erased from remaining inside the loop.
        for (Touch* touch : std::vector<Touch*>(remaining)) {
            if (!listener.hasClaimed(touch)) {
                continue;
            }
            // Released before the callback, so that a touch dispatch started by the handler does
            // not find the claim and cancel it a second time. It also keeps deliverTouches from
            // sending this listener the same event again.
            listener.releaseClaim(touch);
            if (listener.isSwallowTouches()) {
                // Listeners further back never saw a swallowed touch begin, so they must not get
                // this event for it either. A touch that is not swallowed stays and reaches its
                // other claimers as usual.
                std::erase(remaining, touch);
            }
            if (listener.onTouchCancelled) {
                CurrentTargetScope scope(event->currentTarget_, node.get());
                listener.onTouchCancelled(touch, event);
            }
        }
    }
}

}  // namespace eng
