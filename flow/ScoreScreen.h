#pragma once

#include "shell/UIScreenLayer.h"

namespace Bolo {

// The score screen that ends a run: the run's levels, the score and the way back to the menu.
// Not built yet: creating it logs one line naming it and answers null, so that whatever
// opens it keeps the current scene.
class ScoreScreen : public UIScreenLayer {
public:
    static ScoreScreen* create();

    bool init() override;

    ScoreScreen() = default;
};

}  // namespace Bolo
