/*
 * Refuses its own creation for now: init logs a line and fails, so create yields no screen.
 */
#include "shell/KidsModeLevelsScreen.h"

#include "engine/base/Log.h"

namespace Bolo {

KidsModeLevelsScreen* KidsModeLevelsScreen::create() {
    return eng::createObject<KidsModeLevelsScreen>();
}

bool KidsModeLevelsScreen::init() {
    eng::log("KidsModeLevelsScreen is not built yet; the current screen stays");
    return false;
}

}  // namespace Bolo
