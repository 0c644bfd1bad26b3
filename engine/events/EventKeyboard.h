#pragma once

#include "engine/events/Event.h"

namespace eng {

// A key going down or up. Platforms map their own keys onto these codes: the desktop's Escape
// and Backspace, like Android's back button, arrive as `KeyCode::BACK`.
class EventKeyboard : public Event {
public:
    enum class KeyCode {
        NONE,
        BACK,
        MENU,
        ENTER,
        SPACE,
        TAB,
        LEFT_ARROW,
        RIGHT_ARROW,
        UP_ARROW,
        DOWN_ARROW,
        F1,
        F2,
        F3,
        F4,
        F5,
        F6,
        F7,
        F8,
        F9,
        F10,
        F11,
        F12,
    };

    EventKeyboard(KeyCode keyCode, bool pressed)
        : Event(Type::KEYBOARD), keyCode_(keyCode), pressed_(pressed) {}

    KeyCode getKeyCode() const { return keyCode_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode keyCode_;
    bool pressed_;
};

}  // namespace eng
