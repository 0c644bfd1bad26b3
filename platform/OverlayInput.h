#pragma once

#include "engine/base/Math.h"
#include "engine/events/EventKeyboard.h"

#include <set>

namespace platform {

class OverlaySource;

// What the player's presses do while the platform's services cover the game with a rewarded
// video, in the engine's terms: a press on the skip button, or the back, Space or Return key,
// skips the video; every press the overlay takes stays away from the game, which is behind the
// video. Moves and releases are not taken, except the release of a key whose press was. The
// window's overlay asks it about every SDL event, the headless script runner about every
// scripted press, before the game has them.
class OverlayInput {
public:
    explicit OverlayInput(OverlaySource& source) : source_(source) {}
    OverlayInput(const OverlayInput&) = delete;
    OverlayInput& operator=(const OverlayInput&) = delete;

    // A video covers the game now, so any press is the overlay's.
    bool covers() const;
    // A finger or the left button goes down at a design point. True when the overlay took it.
    bool takePress(const eng::Vec2& designPoint);
    // A key goes down; a held key's repeats do not skip again. True when the overlay took it.
    bool takeKeyDown(eng::EventKeyboard::KeyCode key, bool repeat = false);
    // True for the release of a key whose press the overlay took.
    bool takeKeyUp(eng::EventKeyboard::KeyCode key);

    // Where the skip button is, in design points.
    static eng::Rect skipButtonRect(const eng::Size& design);

private:
    OverlaySource& source_;
    std::set<eng::EventKeyboard::KeyCode> heldKeys_;
};

}  // namespace platform
