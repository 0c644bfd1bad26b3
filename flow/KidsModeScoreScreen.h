#pragma once

#include "shell/UIScreenLayer.h"

namespace Bolo {

// The kids-mode screen after a finished level, with the way to the next one.
// Not built yet: creating it logs one line naming it and answers null, so that whatever
// opens it keeps the current scene.
class KidsModeScoreScreen : public UIScreenLayer {
public:
    static KidsModeScoreScreen* create();

    bool init() override;

    KidsModeScoreScreen() = default;
};

}  // namespace Bolo
