#pragma once

#include "shell/UIScreenLayer.h"

namespace Bolo {

// The kids-mode screen where the player picks any level to play without a clock.
// Not built yet: creating it logs one line naming it and answers null, so that whatever
// opens it keeps the current scene.
class KidsModeLevelsScreen : public UIScreenLayer {
public:
    static KidsModeLevelsScreen* create();

    bool init() override;

    KidsModeLevelsScreen() = default;
};

}  // namespace Bolo
