#pragma once

#include "shell/UIScreenLayer.h"

namespace Bolo {

// The run-flow screen between levels: the level ribbon, the run's time and the next level.
// Not built yet: creating it logs one line naming it and answers null, so that whatever
// opens it keeps the current scene.
class SelectLevelScreen : public UIScreenLayer {
public:
    static SelectLevelScreen* create();
    // After a won level, and after a won boss level.
    static SelectLevelScreen* createWithDone();
    static SelectLevelScreen* createWithDoneBoss();

    bool init() override;

    SelectLevelScreen() = default;
};

}  // namespace Bolo
