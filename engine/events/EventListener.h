#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>
#include <utility>

namespace eng {

class Node;

// Base of all listeners. A listener is registered with one dispatcher either for a node
// (scene-graph priority: active only while the node is on stage, ordered by the node's place in
// the drawing) or with a fixed priority (negative runs before the scene graph, the rest after).
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, CUSTOM };

    Type getType() const { return type_; }
    // The custom event name for custom listeners; a fixed name per kind otherwise.
    const std::string& getListenerId() const { return listenerId_; }

    // A disabled listener receives nothing; it keeps its place.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // True while the listener's node is off stage.
    bool isPaused() const { return paused_; }
    bool isRegistered() const { return registered_; }
    // The node of a scene-graph listener; null for a fixed-priority one or when unregistered.
    Node* getAssociatedNode() const { return node_; }
    // 0 for a scene-graph listener.
    int getFixedPriority() const { return fixedPriority_; }

    // Whether the listener can be registered at all (e.g. a custom listener needs a name).
    virtual bool checkAvailable() const { return true; }

protected:
    EventListener(Type type, std::string listenerId);
    ~EventListener() override;

    void setListenerId(std::string listenerId) { listenerId_ = std::move(listenerId); }

private:
    friend class EventDispatcher;

    Type type_;
    std::string listenerId_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    // Not retained: a node removes its listeners when it is destroyed.
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    // Order of registration, the tie-breaker everywhere.
    std::uint64_t serial_ = 0;
};

}  // namespace eng
