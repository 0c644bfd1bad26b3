#pragma once

#include "shell/ll/ScreenLayer.h"

namespace Bolo {

// The first scene: one picture for a second, then the intro on the very first launch or the
// main screen on every later one. It takes no input.
class SplashScreen : public LL::ScreenLayer {
public:
    static constexpr const char* kScheduleKey = "SplashScreen::init";
    static constexpr float kSeconds = 1.0f;

    static SplashScreen* create();

    bool init() override;
    void backKeyHandler() override;
    // Replaces the splash without a transition.
    void goToMainScreen();

    SplashScreen() = default;
};

}  // namespace Bolo
