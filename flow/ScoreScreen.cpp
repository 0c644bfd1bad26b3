#include "flow/ScoreScreen.h"

#include "engine/base/Log.h"

namespace Bolo {

ScoreScreen* ScoreScreen::create() {
    return eng::createObject<ScoreScreen>();
}

bool ScoreScreen::init() {
    eng::log("ScoreScreen is not built yet; the current screen stays");
    return false;
}

}  // namespace Bolo
