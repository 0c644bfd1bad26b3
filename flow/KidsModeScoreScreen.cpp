#include "flow/KidsModeScoreScreen.h"

#include "engine/base/Log.h"

namespace Bolo {

KidsModeScoreScreen* KidsModeScoreScreen::create() {
    return eng::createObject<KidsModeScoreScreen>();
}

bool KidsModeScoreScreen::init() {
    eng::log("KidsModeScoreScreen is not built yet; the current screen stays");
    return false;
}

}  // namespace Bolo
