#pragma once

#include "shell/UIScreenLayer.h"

namespace Bolo {

// Language, sound, music and the credits.
// Not built yet: creating it logs one line naming it and answers null, so that whatever
// opens it keeps the current scene.
class SettingsScreen : public UIScreenLayer {
public:
    static SettingsScreen* create();

    bool init() override;

    SettingsScreen() = default;
};

}  // namespace Bolo
