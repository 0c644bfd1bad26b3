#pragma once

#include "shell/UIScreenLayer.h"

namespace Bolo {

// The list of missions with their progress and rewards.
// Not built yet: creating it logs one line naming it and answers null, so that whatever
// opens it keeps the current scene.
class MissionsScreen : public UIScreenLayer {
public:
    static MissionsScreen* create();

    bool init() override;

    MissionsScreen() = default;
};

}  // namespace Bolo
