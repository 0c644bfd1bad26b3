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
#include <tuple>
#include <unordered_map>

namespace eng {

// A listener taking part in one dispatch. Both references keep the pair alive while handlers
// remove nodes and listeners.
struct EventDispatcher::Target {
    RefPtr<EventListener> listener;
    RefPtr<Node> node;
};

namespace {

enum class Needs { STAGE, STAGE_AND_VISIBLE };

// Checked right before each call, so that changes made by earlier handlers count.
bool isActive(const EventListener& listener, const Node* node, Needs needs) {
    if (!listener.isRegistered() || !listener.isEnabled() || listener.isPaused()) {
        return false;
    }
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
    int group = 1;
    int z = 0;
    std::uint64_t arrival = 0;
    auto operator<=>(const DrawStep&) const = default;
};

// Appends the node's steps from the scene, ending with the node itself; false (appending
// nothing) when the node is not in `scene`. Paths compare as the drawing walk orders nodes.
bool appendDrawPath(const Node* node, const Scene* scene, std::vector<DrawStep>& steps) {
    const std::size_t start = steps.size();
    steps.push_back({});
    for (const Node* current = node; current != scene; current = current->getParent()) {
        if (current->getParent() == nullptr) {
            steps.resize(start);
            return false;
        }
        const int z = current->getLocalZOrder();
        steps.push_back({z < 0 ? 0 : 2, z, current->getOrderOfArrival()});
    }
    std::reverse(steps.begin() + static_cast<std::ptrdiff_t>(start), steps.end());
    return true;
}

// The drawing walk's rank of each node that has scene-graph listeners, among those nodes
// only: found from the nodes' paths rather than a walk of the whole scene.
std::unordered_map<const Node*, std::size_t> rankInDrawOrder(const std::vector<const Node*>& nodes,
                                                             const Scene* scene) {
    struct Path {
        const Node* node;
        std::size_t begin;
        std::size_t end;
    };
    std::vector<DrawStep> steps;
    std::vector<Path> paths;
    for (const Node* node : nodes) {
        const std::size_t begin = steps.size();
        if (appendDrawPath(node, scene, steps)) {
            paths.push_back({node, begin, steps.size()});
        }
    }
    const auto drawnBefore = [&steps](const Path& a, const Path& b) {
        return std::lexicographical_compare(steps.begin() + static_cast<std::ptrdiff_t>(a.begin),
                                            steps.begin() + static_cast<std::ptrdiff_t>(a.end),
                                            steps.begin() + static_cast<std::ptrdiff_t>(b.begin),
                                            steps.begin() + static_cast<std::ptrdiff_t>(b.end));
    };
    std::sort(paths.begin(), paths.end(), drawnBefore);
    std::unordered_map<const Node*, std::size_t> rank;
    rank.reserve(paths.size());
    for (const Path& path : paths) {
        rank.emplace(path.node, rank.size());
    }
    return rank;
}

// Restores the event's current target when a handler returns, even through a nested dispatch
// of the same event.
class CurrentTargetScope {
public:
    CurrentTargetScope(Node*& slot, Node* target) : slot_(slot), saved_(slot) { slot_ = target; }
    ~CurrentTargetScope() { slot_ = saved_; }
    CurrentTargetScope(const CurrentTargetScope&) = delete;
    CurrentTargetScope& operator=(const CurrentTargetScope&) = delete;

private:
    Node*& slot_;
    Node* saved_;
};

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// --- registration -------------------------------------------------------------------------------

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (node == nullptr) {
        return;
    }
    addListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    addListener(listener, nullptr, fixedPriority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    if (listener == nullptr) {
        return nullptr;
    }
    addEventListenerWithFixedPriority(listener, 1);
    return listener->isRegistered() ? listener : nullptr;
}

void EventDispatcher::addListener(EventListener* listener, Node* node, int fixedPriority) {
    if (listener == nullptr || listener->isRegistered() || !listener->checkAvailable()) {
        return;
    }
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = node != nullptr ? 0 : fixedPriority;
    listener->serial_ = nextSerial_++;
    listener->paused_ = node != nullptr && !node->isRunning();
    listeners_.emplace_back(listener);
}

bool EventDispatcher::isRegistered(const EventListener* listener) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [listener](const RefPtr<EventListener>& l) { return l.get() == listener; });
}

void EventDispatcher::unregister(EventListener* listener) {
    listener->registered_ = false;
    listener->node_ = nullptr;
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
        static_cast<EventListenerTouchOneByOne*>(listener)->claimedTouches_.clear();
    }
}

void EventDispatcher::removeListenersIf(
    const std::function<bool(const EventListener&)>& predicate) {
    // Held until the list is consistent again: a listener's destructor may run handlers' captures
    // that remove more listeners.
    std::vector<RefPtr<EventListener>> removed;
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
        for (Node* child : target->getChildren().snapshot()) {
            removeEventListenersForTarget(child, true);
        }
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    removeListenersIf([&eventName](const EventListener& l) {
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

std::vector<EventDispatcher::Target> EventDispatcher::collectOrdered(
    EventListener::Type first, EventListener::Type second) const {
    struct Entry {
        std::tuple<int, std::int64_t, int, std::uint64_t> key;
        Target target;
    };

    auto wanted = [first, second](const EventListener& l) {
        return l.getType() == first || l.getType() == second;
    };
    std::vector<const Node*> nodes;
    for (const auto& listener : listeners_) {
        if (wanted(*listener) && listener->node_ != nullptr) {
            nodes.push_back(listener->node_);
        }
    }
    std::unordered_map<const Node*, std::size_t> rank;
    if (!nodes.empty()) {
        if (const Scene* scene = Director::getInstance()->getRunningScene()) {
            std::sort(nodes.begin(), nodes.end());
            nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
            rank = rankInDrawOrder(nodes, scene);
        }
    }

    std::vector<Entry> entries;
    for (const auto& listener : listeners_) {
        if (!wanted(*listener)) {
            continue;
        }
        int typeOrder = listener->getType() == EventListener::Type::TOUCH_ALL_AT_ONCE ? 1 : 0;
        if (listener->node_ != nullptr) {
            auto found = rank.find(listener->node_);
            if (found == rank.end()) {
                continue;  // not part of the running scene
            }
            // Front-most (drawn last) first.
            auto primary = -static_cast<std::int64_t>(found->second);
            entries.push_back(
                {{1, primary, typeOrder, listener->serial_}, {listener, listener->node_}});
        } else {
            int group = listener->fixedPriority_ < 0 ? 0 : 2;
            entries.push_back({{group, listener->fixedPriority_, typeOrder, listener->serial_},
                               {listener, nullptr}});
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });

    std::vector<Target> result;
    result.reserve(entries.size());
    for (auto& entry : entries) {
        result.push_back(std::move(entry.target));
    }
    return result;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (event == nullptr) {
        return;
    }
    RefPtr<Event> keepAlive(event);
    event->stopped_ = false;
    switch (event->getType()) {
        case Event::Type::TOUCH:
            dispatchTouchEvent(static_cast<EventTouch*>(event));
            break;
        case Event::Type::KEYBOARD:
            if (enabled_ && !isInputBlocked()) {
                dispatchKeyboardEvent(static_cast<EventKeyboard*>(event));
            }
            break;
        case Event::Type::CUSTOM:
            if (enabled_) {
                dispatchCustomEventObject(static_cast<EventCustom*>(event));
            }
            break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    const auto event = RefPtr<EventCustom>::adopt(new EventCustom(eventName));
    event->setUserData(userData);
    dispatchEvent(event.get());
}

void EventDispatcher::dispatchCustomEventObject(EventCustom* event) {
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
    std::vector<Target> targets =
        collectOrdered(EventListener::Type::KEYBOARD, EventListener::Type::KEYBOARD);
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
    const std::vector<Touch*> touches = event->getTouches();
    const bool finishing = code == Code::ENDED || code == Code::CANCELLED;

    if (!enabled_ || isInputBlocked()) {
        if (code == Code::BEGAN) {
            for (Touch* touch : touches) {
                droppedTouches_.emplace_back(touch);
            }
        } else if (finishing) {
            endTouches(touches);
        }
        return;
    }

    std::vector<Touch*> remaining;
    for (Touch* touch : touches) {
        bool dropped = std::any_of(droppedTouches_.begin(), droppedTouches_.end(),
                                   [touch](const RefPtr<Touch>& t) { return t == touch; });
        if (!dropped || code == Code::BEGAN) {
            remaining.push_back(touch);
        }
    }
    if (code == Code::BEGAN) {
        // A new finger with a reused touch object starts clean.
        endTouches(touches);
    }

    if (code != Code::BEGAN) {
        cancelOrphanedClaims(remaining, event);
    }

    std::vector<Target> targets = collectOrdered(EventListener::Type::TOUCH_ONE_BY_ONE,
                                                 EventListener::Type::TOUCH_ALL_AT_ONCE);
    for (const Target& target : targets) {
        if (remaining.empty() || event->isStopped()) {
            break;
        }
        EventListener& base = *target.listener;
        Node* node = target.node.get();
        if (!isActive(base, node, Needs::STAGE_AND_VISIBLE)) {
            continue;
        }
        CurrentTargetScope scope(event->currentTarget_, node);

        if (base.getType() == EventListener::Type::TOUCH_ALL_AT_ONCE) {
            auto& listener = static_cast<EventListenerTouchAllAtOnce&>(base);
            const auto& callback = code == Code::BEGAN   ? listener.onTouchesBegan
                                   : code == Code::MOVED ? listener.onTouchesMoved
                                   : code == Code::ENDED ? listener.onTouchesEnded
                                                         : listener.onTouchesCancelled;
            if (callback) {
                std::vector<Touch*> given = remaining;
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
        for (Touch* touch : std::vector<Touch*>(remaining)) {
            if (event->isStopped() || !isActive(listener, node, Needs::STAGE_AND_VISIBLE)) {
                break;
            }
            bool claimed = false;
            if (code == Code::BEGAN) {
                if (node != nullptr &&
                    !node->isPointVisibleThroughAncestorClips(touch->getLocation())) {
                    continue;  // started where a clipping ancestor hides the node
                }
                claimed = listener.onTouchBegan && listener.onTouchBegan(touch, event);
                if (claimed && listener.isRegistered()) {
                    listener.claim(touch);
                }
            } else if (listener.hasClaimed(touch)) {
                claimed = true;
                const auto& callback = code == Code::MOVED   ? listener.onTouchMoved
                                       : code == Code::ENDED ? listener.onTouchEnded
                                                             : listener.onTouchCancelled;
                if (callback) {
                    callback(touch, event);
                }
            }
            if (claimed && listener.isRegistered() && listener.isSwallowTouches()) {
                std::erase(remaining, touch);
            }
        }
    }

    if (finishing) {
        endTouches(touches);
    }
}

// A claim whose node can no longer take part (it or an ancestor was hidden, it left the stage)
// ends with a cancel: otherwise the claimer would wait for a lift that never reaches it, and a
// pressed button would stay pressed. A disabled listener keeps its claim and hears nothing.
void EventDispatcher::cancelOrphanedClaims(std::vector<Touch*>& remaining, EventTouch* event) {
    std::vector<RefPtr<EventListener>> listeners = listeners_;
    for (const RefPtr<EventListener>& base : listeners) {
        if (base->getType() != EventListener::Type::TOUCH_ONE_BY_ONE || !base->isRegistered()) {
            continue;
        }
        auto& listener = static_cast<EventListenerTouchOneByOne&>(*base);
        RefPtr<Node> node(listener.getAssociatedNode());
        if (!listener.isEnabled() || isActive(listener, node.get(), Needs::STAGE_AND_VISIBLE)) {
            continue;
        }
        for (Touch* touch : std::vector<Touch*>(remaining)) {
            if (!listener.hasClaimed(touch)) {
                continue;
            }
            listener.releaseClaim(touch);
            if (listener.isSwallowTouches()) {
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
