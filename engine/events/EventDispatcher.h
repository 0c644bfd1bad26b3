#pragma once

#include "engine/base/Ref.h"

namespace eng {

class Event;
class EventListener;
class Node;

// Delivers touches, keys and custom events to listeners. Listeners with scene-graph priority
// belong to a node: they are active only while the node is on stage, and touches reach them
// front to back in draw order. Full rules live beside the implementation.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    // Called by nodes as they enter and leave the stage.
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    void dispatchEvent(Event* event);
};

}  // namespace eng
