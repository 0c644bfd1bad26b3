#include "flow/QuitPopup.h"

#include "engine/base/Log.h"

namespace Bolo {

QuitPopup* QuitPopup::create() {
    return eng::createObject<QuitPopup>();
}

bool QuitPopup::init() {
    eng::log("QuitPopup is not built yet; the current screen stays");
    return false;
}

}  // namespace Bolo
