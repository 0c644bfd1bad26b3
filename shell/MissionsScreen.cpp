/*
 * Logs one line and fails in init, which makes create return null to its caller.
 */
#include "shell/MissionsScreen.h"

#include "engine/base/Log.h"

namespace Bolo {

MissionsScreen* MissionsScreen::create() {
    return eng::createObject<MissionsScreen>();
}

bool MissionsScreen::init() {
    eng::log("MissionsScreen is not built yet; the current screen stays");
    return false;
}

}  // namespace Bolo
