#pragma once

#include "shell/Popup.h"

namespace Bolo {

// Asks whether to quit the game.
// Not built yet: creating it logs one line naming it and answers null, so that whatever
// opens it keeps the current scene.
class QuitPopup : public Popup {
public:
    static QuitPopup* create();

    using Popup::init;
    bool init() override;

    QuitPopup() = default;
};

}  // namespace Bolo
