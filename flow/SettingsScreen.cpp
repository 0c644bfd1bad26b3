#include "flow/SettingsScreen.h"

#include "engine/base/Log.h"

namespace Bolo {

SettingsScreen* SettingsScreen::create() {
    return eng::createObject<SettingsScreen>();
}

bool SettingsScreen::init() {
    eng::log("SettingsScreen is not built yet; the current screen stays");
    return false;
}

}  // namespace Bolo
