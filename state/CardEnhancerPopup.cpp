#include "state/CardEnhancerPopup.h"

#include "engine/base/Log.h"

namespace Bolo {

CardEnhancerPopup* CardEnhancerPopup::create() {
    return eng::createObject<CardEnhancerPopup>();
}

bool CardEnhancerPopup::init() {
    eng::log("CardEnhancerPopup is not built yet; the current screen stays");
    return false;
}

}  // namespace Bolo
