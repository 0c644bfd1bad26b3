/*
 * Translates SDL events, one at a time, into touch and key calls on the engine's input object, and
 * returns window-level consequences to the caller as an outcome. A dispatcher skips mouse events
 * made up from touch and routes the others to mouse, finger, key or window handling. The mouse,
 * finger and window handlers share the button flags and the finger map, which record what is down,
 * so a touch is moved or ended only if its press was forwarded. The window size must be set before
 * finger events, since it scales their positions.
 */
#include "platform/SdlInput.h"
#include "platform/SdlLibrary.h"

#include "engine/events/PlatformInput.h"
#include "engine/events/Touch.h"

#include <algorithm>

namespace platform {

using KeyCode = eng::EventKeyboard::KeyCode;

SdlInput::SdlInput(eng::PlatformInput& input) : input_(input) {}

void SdlInput::setWindowSize(int width, int height) {
    // At least 1, so a zero or negative size never reaches the scaling and mirroring.
    windowWidth_ = std::max(1, width);
    windowHeight_ = std::max(1, height);
}

std::optional<KeyCode> SdlInput::keyCodeOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::BACK;
        case SDLK_MENU:
            return KeyCode::MENU;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::ENTER;
        case SDLK_SPACE:
            return KeyCode::SPACE;
        case SDLK_TAB:
            return KeyCode::TAB;
        case SDLK_LEFT:
            return KeyCode::LEFT_ARROW;
        case SDLK_RIGHT:
            return KeyCode::RIGHT_ARROW;
        case SDLK_UP:
            return KeyCode::UP_ARROW;
        case SDLK_DOWN:
            return KeyCode::DOWN_ARROW;
        default:
            break;
    }
    // SDL numbers F1 to F11 consecutively, so the offset carries over as long as KeyCode's are
    // consecutive too: F3 is two past F1 in both. F12 stays out, as handle takes it first.
    if (key >= SDLK_F1 && key <= SDLK_F11) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    return std::nullopt;
}

InputOutcome SdlInput::handle(const SDL_Event& event) {
    InputOutcome outcome;
    switch (event.type) {
        case SDL_QUIT:
            outcome.quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touchscreens speak for themselves below.
            if (event.button.which != SDL_TOUCH_MOUSEID) {
                mouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                mouseMotion(event.motion);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(event.tfinger);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            // Auto-repeat is dropped before either use of the key, so a key held down gives one
            // press, and F12 held down one screenshot.
            if (event.key.repeat != 0) {
                break;
            }
            if (event.key.keysym.sym == SDLK_F12) {
                outcome.screenshot = down;
                break;
            }
            if (const auto code = keyCodeOf(event.key.keysym.sym)) {
                if (down) {
                    input_.keyPressed(*code);
                } else {
                    input_.keyReleased(*code);
                }
            }
            break;
        }
        case SDL_WINDOWEVENT:
            window(event.window, outcome);
            break;
        default:
            break;
    }
    return outcome;
}

void SdlInput::mouseButton(const SDL_MouseButtonEvent& button, bool down) {
    const eng::Vec2 at(static_cast<float>(button.x), static_cast<float>(button.y));
    // Acts only when the button's state changes, so a repeated press, or a release whose press was
    // cancelled by focus loss, does nothing.
    if (button.button == SDL_BUTTON_LEFT && down != leftDown_) {
        leftDown_ = down;
        if (down) {
            // Ctrl is read at the press alone, so letting go of it mid-drag does not end the pair.
            // With the right button down finger 1 is already in use, and the left press stays a
            // single touch.
            mirrored_ = !rightDown_ && (sdl().SDL_GetModState() & KMOD_CTRL) != 0;
            if (mirrored_) {
                input_.touchesBegan({{kMouseFinger, at}, {kHeldFinger, mirrored(at)}});
            } else {
                input_.touchesBegan({{kMouseFinger, at}});
            }
        } else if (mirrored_) {
            mirrored_ = false;
            input_.touchesEnded({{kMouseFinger, at}, {kHeldFinger, mirrored(at)}});
        } else {
            input_.touchesEnded({{kMouseFinger, at}});
        }
    } else if (button.button == SDL_BUTTON_RIGHT && down != rightDown_ && !mirrored_) {
        // Not reached while mirrored, when finger 1 belongs to the left button; a right press made
        // then is not recorded, and its later release matches no press.
        rightDown_ = down;
        if (down) {
            input_.touchesBegan({{kHeldFinger, at}});
        } else if (eng::Touch* held = input_.findTouch(kHeldFinger)) {
            // Lifted where it was put down, wherever the pointer is now.
            input_.touchesEnded({{kHeldFinger, held->getLocation()}}, eng::PointSpace::DESIGN);
        }
    }
}

void SdlInput::mouseMotion(const SDL_MouseMotionEvent& motion) {
    if (leftDown_) {
        const eng::Vec2 at(static_cast<float>(motion.x), static_cast<float>(motion.y));
        if (mirrored_) {
            input_.touchesMoved({{kMouseFinger, at}, {kHeldFinger, mirrored(at)}});
        } else {
            input_.touchesMoved({{kMouseFinger, at}});
        }
    }
}

// A half turn about the window's centre: in an 800 by 600 window, (100, 200) gives (700, 400).
eng::Vec2 SdlInput::mirrored(const eng::Vec2& at) const {
    return {static_cast<float>(windowWidth_) - at.x, static_cast<float>(windowHeight_) - at.y};
}

// Tries ids upwards from 0 against the engine's touches, the mouse's flags and the finger map.
// With the left button held and one finger on id 1, the next finger gets 2.
int SdlInput::freeFingerId() const {
    int id = 0;
    auto taken = [&](int candidate) {
        if (input_.findTouch(candidate) != nullptr) {
            return true;
        }
        // The mouse's fingers keep their ids even between their events.
        if ((candidate == kMouseFinger && leftDown_) ||
            (candidate == kHeldFinger && (rightDown_ || mirrored_))) {
            return true;
        }
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [candidate](const auto& entry) { return entry.second == candidate; });
    };
    while (taken(id)) {
        ++id;
    }
    return id;
}

void SdlInput::finger(const SDL_TouchFingerEvent& finger) {
    // SDL gives finger positions as fractions of the window: (0.5, 0.25) in 800 by 600 becomes
    // (400, 150).
    const eng::Vec2 at(finger.x * static_cast<float>(windowWidth_),
                       finger.y * static_cast<float>(windowHeight_));
    if (finger.type == SDL_FINGERDOWN) {
        if (fingers_.contains(finger.fingerId)) {
            return;
        }
        const int id = freeFingerId();
        fingers_[finger.fingerId] = id;
        input_.touchesBegan({{id, at}});
        return;
    }
    auto found = fingers_.find(finger.fingerId);
    if (found == fingers_.end()) {
        return;
    }
    const int id = found->second;
    if (finger.type == SDL_FINGERMOTION) {
        input_.touchesMoved({{id, at}});
    } else {
        // The id was copied out first, because erasing invalidates the iterator.
        fingers_.erase(found);
        input_.touchesEnded({{id, at}});
    }
}

void SdlInput::window(const SDL_WindowEvent& window, InputOutcome& outcome) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!inBackground_) {
                inBackground_ = true;
                // Fingers still down are cancelled, as a phone does when the app leaves.
                input_.cancelAllTouches();
                // Buttons and fingers may still be physically down; with the records cleared,
                // their later releases match nothing and cannot end a touch twice.
                leftDown_ = rightDown_ = mirrored_ = false;
                fingers_.clear();
                outcome.enterBackground = true;
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            if (inBackground_) {
                inBackground_ = false;
                outcome.enterForeground = true;
            }
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            setWindowSize(window.data1, window.data2);
            outcome.resized = SDL_Point{window.data1, window.data2};
            break;
        default:
            break;
    }
}

}  // namespace platform
