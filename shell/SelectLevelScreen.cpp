/*
 * Every way of creating this screen ends in init(), which logs a line and fails, so callers must
 * be ready for null.
 */
#include "shell/SelectLevelScreen.h"

#include "engine/base/Log.h"

namespace Bolo {

SelectLevelScreen* SelectLevelScreen::create() {
    return eng::createObject<SelectLevelScreen>();
}

SelectLevelScreen* SelectLevelScreen::createWithDone() {
    return create();
}

SelectLevelScreen* SelectLevelScreen::createWithDoneBoss() {
    return create();
}

bool SelectLevelScreen::init() {
    eng::log("SelectLevelScreen is not built yet; the current screen stays");
    return false;
}

}  // namespace Bolo
