/*
 * Feeds hand-made SDL events to SdlInput and checks what comes out at the engine's listeners.
 * Small helpers build the mouse, key, finger and window events; SdlInput turns them into touches
 * and keys, and the listeners set up by the fixture append a line for each to `log`. Tests compare
 * the whole log, so a missing, extra or misplaced event fails them as well as a wrong position.
 * Requests that are not engine input, such as a screenshot or going to the background, are read
 * from the returned InputOutcome instead.
 */
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/PlatformInput.h"
#include "platform/SdlInput.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace platform {
namespace {

// Records touches and keys as "began 0 (10,90)" lines, in design points.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director* director = eng::Director::getInstance();
        // The view has the size of the window set below, so the scale is 1 and only y turns over:
        // window (10, 10) becomes design (10, 90).
        director->setOpenGLView(eng::GLView::createWithRect("test", eng::Rect(0, 0, 200, 100)));
        auto* touches = eng::EventListenerTouchAllAtOnce::create();
        // Builds one handler per phase; `what` is captured as a pointer, which holds because
        // string literals are passed.
        auto record = [this](const char* what) {
            return [this, what](const std::vector<eng::Touch*>& list, eng::Event*) {
                for (eng::Touch* touch : list) {
                    // A stream prints whole floats without decimals, so the lines read "(50,80)";
                    // std::to_string would add six zeros.
                    std::ostringstream line;
                    line << what << " " << touch->getId() << " (" << touch->getLocation().x << ","
                         << touch->getLocation().y << ")";
                    log.push_back(line.str());
                }
            };
        };
        touches->onTouchesBegan = record("began");
        touches->onTouchesMoved = record("moved");
        touches->onTouchesEnded = record("ended");
        touches->onTouchesCancelled = record("cancelled");
        director->getEventDispatcher()->addEventListenerWithFixedPriority(touches, 1);
        auto* keys = eng::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](eng::EventKeyboard::KeyCode code, eng::Event*) {
            log.push_back("key down " + std::to_string(static_cast<int>(code)));
        };
        keys->onKeyReleased = [this](eng::EventKeyboard::KeyCode code, eng::Event*) {
            log.push_back("key up " + std::to_string(static_cast<int>(code)));
        };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
        // SDL gives finger positions as fractions of the window, so its size is needed to turn
        // (0.5, 0.25) into pixels.
        sdl.setWindowSize(200, 100);
    }
    void TearDown() override {
        eng::Director::destroyInstance();
        eng::AutoreleasePool::shared().drain();
    }

    InputOutcome button(Uint8 which, bool down, int x, int y) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = which;
        event.button.x = x;
        event.button.y = y;
        return sdl.handle(event);
    }
    void motion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        sdl.handle(event);
    }
    InputOutcome key(SDL_Keycode code, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = code;
        return sdl.handle(event);
    }
    InputOutcome window(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return sdl.handle(event);
    }
    // x and y run from 0 to 1 across the window, with y downwards, unlike the pixel positions of
    // button() and motion().
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        sdl.handle(event);
    }

    // Declared before `sdl`, which is constructed from it; members are initialised in order of
    // declaration.
    eng::PlatformInput input;
    SdlInput sdl{input};
    std::vector<std::string> log;
};

// The right button puts finger 1 down at (50, 80) and it stays there: motion moves finger 0 alone,
// and the release at window (10, 10) still ends finger 1 at (50, 80). The motion after the left
// button is up leaves no line.
TEST_F(SdlInputTest, TheRightButtonHoldsASecondFingerWhereItWentDown) {
    button(SDL_BUTTON_RIGHT, true, 50, 20);
    button(SDL_BUTTON_LEFT, true, 150, 20);
    motion(160, 30);
    button(SDL_BUTTON_LEFT, false, 160, 30);
    motion(10, 10);
    button(SDL_BUTTON_RIGHT, false, 10, 10);
    const std::vector<std::string> expected = {
        "began 1 (50,80)",  "began 0 (150,80)", "moved 0 (160,70)",
        "ended 0 (160,70)", "ended 1 (50,80)",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(SdlInputTest, ACtrlPressMovesASecondFingerMirroredThroughTheCentre) {
    // The modifier state is global to SDL, so it is set for the press and cleared straight after.
    // That also shows that the pair is decided at the press: the move and the release without Ctrl
    // still carry both fingers.
    SDL_SetModState(KMOD_LCTRL);
    button(SDL_BUTTON_LEFT, true, 50, 20);
    SDL_SetModState(KMOD_NONE);
    motion(40, 20);
    button(SDL_BUTTON_LEFT, false, 40, 20);
    // Without Ctrl the next press is one finger again.
    button(SDL_BUTTON_LEFT, true, 10, 10);
    // In the 200 × 100 view the mirror of (x, y) is (200 - x, 100 - y): (50, 80) pairs with (150,
    // 20), and (40, 80) with (160, 20).
    const std::vector<std::string> expected = {
        "began 0 (50,80)", "began 1 (150,20)", "moved 0 (40,80)", "moved 1 (160,20)",
        "ended 0 (40,80)", "ended 1 (160,20)", "began 0 (10,90)",
    };
    EXPECT_EQ(log, expected);
}

// SDL's finger ids can be any number, while touches get small ones: the mouse has 0, so 77 becomes
// 1 and 78 becomes 2. Finger 77 moves to (0.5, 0.25), which is window (100, 25) and design (100,
// 75).
TEST_F(SdlInputTest, TouchscreenFingersTakeFreeIdsBesideTheMouse) {
    button(SDL_BUTTON_LEFT, true, 10, 10);
    finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 78, 0.25f, 0.5f);
    finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f);
    finger(SDL_FINGERUP, 77, 0.5f, 0.25f);
    const std::vector<std::string> expected = {
        "began 0 (10,90)",  "began 1 (100,50)", "began 2 (50,50)",
        "moved 1 (100,75)", "ended 1 (100,75)",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(SdlInputTest, EscapeAndBackspaceAreTheBackKeyAndF12AsksForAScreenshot) {
    key(SDLK_ESCAPE, true);
    key(SDLK_ESCAPE, false);
    key(SDLK_BACKSPACE, true);
    // The request comes with the press alone, so one stroke asks for one picture; F12 adds nothing
    // to the log.
    EXPECT_TRUE(key(SDLK_F12, true).screenshot);
    EXPECT_FALSE(key(SDLK_F12, false).screenshot);
    const std::string back = std::to_string(static_cast<int>(eng::EventKeyboard::KeyCode::BACK));
    const std::vector<std::string> expected = {"key down " + back, "key up " + back,
                                               "key down " + back};
    EXPECT_EQ(log, expected);
}

// Minimising a window can bring both a focus loss and a minimise event, and restoring it can
// likewise bring two. Only the first of each pair is reported, so the game is not sent to the
// background or brought back twice.
TEST_F(SdlInputTest, LosingFocusAndMinimisingGoToTheBackgroundOnce) {
    button(SDL_BUTTON_LEFT, true, 10, 10);
    EXPECT_TRUE(window(SDL_WINDOWEVENT_FOCUS_LOST).enterBackground);
    EXPECT_FALSE(window(SDL_WINDOWEVENT_MINIMIZED).enterBackground);
    EXPECT_TRUE(window(SDL_WINDOWEVENT_RESTORED).enterForeground);
    EXPECT_FALSE(window(SDL_WINDOWEVENT_FOCUS_GAINED).enterForeground);
    // The finger that was down is cancelled; the button's release no longer ends it.
    button(SDL_BUTTON_LEFT, false, 10, 10);
    const std::vector<std::string> expected = {"began 0 (10,90)", "cancelled 0 (10,90)"};
    EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace platform
