#pragma once

#include "engine/base/Ref.h"

namespace eng {

class Node;

// Something the dispatcher delivers to listeners. Events are reference counted so that the
// dispatcher can keep one alive while its listeners run, whoever created it.
class Event : public Ref {
public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM };

    Type getType() const { return type_; }

    // No listener after the current one receives this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

    // While a listener runs: the node it belongs to, or null for a fixed-priority listener.
    Node* getCurrentTarget() const { return currentTarget_; }

protected:
    explicit Event(Type type) : type_(type) {}

private:
    friend class EventDispatcher;

    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

}  // namespace eng
