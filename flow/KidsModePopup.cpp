#include "flow/KidsModePopup.h"

#include "engine/base/Log.h"

namespace Bolo {

KidsModePopup* KidsModePopup::create() {
    return eng::createObject<KidsModePopup>();
}

bool KidsModePopup::init() {
    eng::log("KidsModePopup is not built yet; the current screen stays");
    return false;
}

}  // namespace Bolo
