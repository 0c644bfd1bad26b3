/*
 * Shows one picture, waits kSeconds, then swaps the whole scene for the intro or the main screen,
 * as the first-launch flag in GameContext says.
 */
#include "shell/SplashScreen.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "shell/IntroScreen.h"
#include "flow/MainScreen.h"
#include "state/GameContext.h"

namespace Bolo {

SplashScreen* SplashScreen::create() {
    return eng::createObject<SplashScreen>();
}

bool SplashScreen::init() {
    if (!LL::ScreenLayer::init()) {
        return false;
    }
    // A picture that cannot be loaded does not stop the screen: the timer below is still set.
    if (eng::Sprite* picture = eng::Sprite::create("splash.png")) {
        const eng::Size& size = getContentSize();
        picture->setPosition(size.width * 0.5f, size.height * 0.5f);
        addChild(picture, 1);
    }
    scheduleOnce([this](float) { goToMainScreen(); }, kSeconds, kScheduleKey);
    return true;
}

// Does nothing, so the back key cannot cut the splash short.
void SplashScreen::backKeyHandler() {}

void SplashScreen::goToMainScreen() {
    LL::ScreenLayer* next = nullptr;
    if (GameContext::shared()->getFirstGameLaunch()) {
        next = IntroScreen::create();
    } else {
        next = MainScreen::create();
    }
    // The timer fires once, so after a failure here nothing tries again.
    if (next == nullptr) {
        eng::logWarning("SplashScreen: the next screen could not be built; staying on the splash");
        return;
    }
    eng::Director::getInstance()->replaceScene(next->scene());
}

}  // namespace Bolo
