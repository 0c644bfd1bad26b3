/*
 * Registers the title sheet, then leaves the rest, including the success or failure of init, to
 * the background initialiser.
 */
#include "shell/MainScreen.h"

#include "engine/media/SpriteFrameCache.h"

namespace Bolo {

MainScreen* MainScreen::create() {
    return eng::createObject<MainScreen>();
}

bool MainScreen::init() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kBackgroundSheet);
    return initWithBackgroundFileName("main_screen_bg_1.png");
}

}  // namespace Bolo
