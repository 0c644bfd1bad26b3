#pragma once

#include "shell/Popup.h"

namespace Bolo {

// Leaves kids mode once a grown-up has pressed the shown code; the opener's will-hide callback runs
// only then. Not built yet: creating it logs one line naming it and answers null, so that whatever
// opens it keeps the current scene.
class KidsModeExitPopup : public Popup {
public:
    static KidsModeExitPopup* create();

    using Popup::init;
    bool init() override;

    KidsModeExitPopup() = default;
};

}  // namespace Bolo
