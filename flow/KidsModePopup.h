#pragma once

#include "shell/Popup.h"

namespace Bolo {

// Asks whether to switch kids mode on; the opener's will-hide callback runs only on a yes.
// Not built yet: creating it logs one line naming it and answers null, so that whatever
// opens it keeps the current scene.
class KidsModePopup : public Popup {
public:
    static KidsModePopup* create();

    using Popup::init;
    bool init() override;

    KidsModePopup() = default;
};

}  // namespace Bolo
