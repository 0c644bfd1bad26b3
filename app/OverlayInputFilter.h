#pragma once

#include "engine/testing/Harness.h"
#include "platform/OverlayInput.h"

// Scripted presses meet the platform's overlay before the game, as the window's do: while the
// desktop host's rewarded video covers the game, a tap or a key goes to the video's overlay
// (a tap on Skip or the back key skips it) and the game below gets nothing.
class OverlayInputFilter : public eng::testing::InputFilter {
public:
    explicit OverlayInputFilter(platform::OverlaySource& source) : input_(source) {}

    bool takeTouchDown(const eng::Vec2& at) override { return input_.takePress(at); }
    bool takeKeyPress(eng::EventKeyboard::KeyCode key) override { return input_.takeKeyDown(key); }
    bool takeKeyRelease(eng::EventKeyboard::KeyCode key) override { return input_.takeKeyUp(key); }

private:
    platform::OverlayInput input_;
};
