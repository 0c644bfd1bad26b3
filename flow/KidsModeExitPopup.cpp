#include "flow/KidsModeExitPopup.h"

#include "engine/base/Log.h"

namespace Bolo {

KidsModeExitPopup* KidsModeExitPopup::create() {
    return eng::createObject<KidsModeExitPopup>();
}

bool KidsModeExitPopup::init() {
    eng::log("KidsModeExitPopup is not built yet; the current screen stays");
    return false;
}

}  // namespace Bolo
