#pragma once

#include "engine/base/Math.h"
#include "engine/events/EventKeyboard.h"

#include <SDL.h>

#include <map>
#include <optional>

namespace eng {
class PlatformInput;
}

namespace platform {

// What the frame loop must do after an event, beyond the input already fed to the engine.
struct InputOutcome {
    bool quit = false;
    bool screenshot = false;
    bool enterBackground = false;
    bool enterForeground = false;
    // The window's new size in window units.
    std::optional<SDL_Point> resized;
};

// Turns SDL events into the engine's touches and keys. The left mouse button is finger 0;
// the right button is finger 1, held where it went down until the button is released, so
// that two-finger gestures can be made with one mouse. A left press with Ctrl held puts
// finger 1 down too, mirrored through the window's centre, and moves it mirrored with the
// pointer until the left button is released: pinches and rotations, where both fingers must
// move. Touchscreen fingers take the lowest
// ids not in use. Escape, Backspace and Android's back button are the back key; F12 asks for
// a screenshot. Losing focus or being minimised sends the application to the background once;
// focus or restoring brings it back.
class SdlInput {
public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kHeldFinger = 1;

    explicit SdlInput(eng::PlatformInput& input);

    // Touch positions arrive in [0, 1] of the window; this tells their scale.
    void setWindowSize(int width, int height);
    InputOutcome handle(const SDL_Event& event);
    bool isInBackground() const { return inBackground_; }

    static std::optional<eng::EventKeyboard::KeyCode> keyCodeOf(SDL_Keycode key);

private:
    void mouseButton(const SDL_MouseButtonEvent& button, bool down);
    void mouseMotion(const SDL_MouseMotionEvent& motion);
    void finger(const SDL_TouchFingerEvent& finger);
    void window(const SDL_WindowEvent& window, InputOutcome& outcome);
    int freeFingerId() const;
    eng::Vec2 mirrored(const eng::Vec2& at) const;

    eng::PlatformInput& input_;
    int windowWidth_ = 1;
    int windowHeight_ = 1;
    bool leftDown_ = false;
    bool rightDown_ = false;
    // Finger 1 follows the left button mirrored (a Ctrl press).
    bool mirrored_ = false;
    bool inBackground_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace platform
